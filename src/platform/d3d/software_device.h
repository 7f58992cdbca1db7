// The software device behind IDirect3DDevice9: its state, the rasteriser's helpers and
// the calls the layer's own code makes (the back buffer, the render scale, the fonts'
// coverage blending). Only the device's code, and tests and benchmarks that read what
// it drew, see it; the game sees d3d.h.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/d3d/counted.h"
#include "platform/d3d/d3d.h"
#include "platform/d3d/damage_log.h"
#include "platform/d3d/texture.h"
#include "platform/d3d/vertex_buffer.h"
#include "platform/image/surface.h"

namespace platform::d3d {

class SoftwareDevice final : public Counted<IDirect3DDevice9> {
public:
    // width × height is the game's size of the back buffer; the device reads the render
    // scale once, here.
    SoftwareDevice(HWND window, UINT width, UINT height);
    ~SoftwareDevice() override;
    // The device behind one the layer made: every IDirect3DDevice9 is one.
    static SoftwareDevice* Of(IDirect3DDevice9* device) { return static_cast<SoftwareDevice*>(device); }

    HRESULT SetRenderState(D3DRENDERSTATETYPE state, DWORD value) override;
    HRESULT GetRenderState(D3DRENDERSTATETYPE state, DWORD* value) override;
    HRESULT Clear(DWORD count, const D3DRECT* rects, DWORD flags, D3DCOLOR color, float z, DWORD stencil) override;
    HRESULT BeginScene() override;
    HRESULT EndScene() override;
    HRESULT Present(const RECT* sourceRect, const RECT* destRect, HWND destWindow, const void* dirtyRegion) override;
    HRESULT CreateVertexBuffer(UINT length, DWORD usage, DWORD fvf, D3DPOOL pool, IDirect3DVertexBuffer9** vb,
                               HANDLE* shared) override;
    HRESULT SetTexture(DWORD stage, IDirect3DTexture9* texture) override;
    HRESULT SetStreamSource(UINT stream, IDirect3DVertexBuffer9* vb, UINT offset, UINT stride) override;
    HRESULT SetFVF(DWORD fvf) override;
    HRESULT DrawPrimitive(D3DPRIMITIVETYPE type, UINT startVertex, UINT primitiveCount) override;

    // The back buffer as drawn so far: Scale() times the game's width and height (black
    // throughout when the device draws no pixels).
    const Surface& BackBuffer();
    // Device pixels along each axis for each of the game's pixels (the render scale).
    int Scale() const { return scale_; }
    // Whether draws reach the back buffer; false when only the calls' results count
    // (options::ResultsOnly as the device was made).
    bool DrawsPixels() const { return pixels_; }
    // Blends a colour into the back buffer through an 8-bit coverage mask (a glyph):
    // each pixel of the width × height mask placed at (left, top) takes the colour at
    // the colour's alpha times its coverage. Only the part inside clip is drawn; the
    // render states are not consulted. Everything here is in device pixels.
    void BlendCoverage(int left, int top, int width, int height, const uint8_t* coverage, D3DCOLOR color,
                       const RECT& clip);

private:
    // A screen-aligned rectangle with its texture mapping, as found in a triangle strip,
    // in the game's coordinates.
    struct Quad {
        double x0, y0, x1, y1;  // x0 < x1, y0 < y1
        double u0, v0, u1, v1;  // texture coordinates at x0 / y0 and x1 / y1
        float z;
        D3DCOLOR color;
    };

    void Fill(const Quad& q);
    // After a frame is shown: the display ticks the input tap asks for, one by default.
    void WaitAfterPresent();
    // Notes a drawn rectangle in the frame's calls.
    void Log(const Quad& q);
    // A full clear is kept pending per row and done only when a row is drawn into,
    // unless the first thing drawn covers the whole row opaquely.
    void ResolveRow(int y);
    void ResolveAll();
    bool DepthFastPath(float z) const;
    void SetDepthMask(int y, int x0, int x1);
    void MaterializeDepth();

    HWND window_;
    int scale_;
    // Read once from options::ResultsOnly: draws are checked and answered, never drawn.
    bool pixels_;
    std::shared_ptr<Surface> back_;
    std::shared_ptr<Surface> spare_;
    // The frame's calls against the last frame's; who the device is to the windows it
    // hands its pictures to, and how many it has handed over.
    DamageLog damage_;
    uint64_t producer_;
    uint64_t presented_ = 0;
    // The number of the render states in force for the log; set again after a change.
    uint32_t statesNumber_ = 0;
    bool statesChanged_ = true;
    DWORD states_[256] = {};
    Texture* texture_ = nullptr;
    VertexBuffer* stream_ = nullptr;
    UINT streamOffset_ = 0;
    UINT streamStride_ = 0;
    DWORD fvf_ = 0;
    bool inScene_ = false;
    std::vector<uint8_t> rowPending_;
    uint32_t pendingColour_ = 0;
    // Depth starts at 1.0 everywhere. While everything is drawn at depth 0 (all the
    // game does) a coverage mask of the pixels written at depth 0 stands for the
    // buffer; the full buffer is built the first time another depth is drawn.
    std::vector<uint64_t> zeroMask_;
    std::vector<uint8_t> maskRowFull_;  // rows whose mask is all set: nothing more to mark
    int maskStride_ = 0;
    std::vector<float> depth_;
};

}  // namespace platform::d3d
