// Software Direct3D-9-style device: the objects, calls and constants the game uses,
// and the rasteriser behind them. It draws screen-aligned textured rectangles sent as
// two-triangle strips of pre-transformed vertices, with the fixed-function defaults
// (point sampling, wrap addressing, texture colour times vertex colour, alpha from
// the texture) and the render states the game sets. A primitive of any other shape
// is refused with D3DERR_INVALIDCALL.
//
// A device draws at a render scale k (platform::options::RenderScale() when it is
// made): its back buffer has k × k device pixels for each of the game's pixels, while
// vertices, clear rectangles and the presentation parameters stay in the game's own
// coordinates. Textures and fonts made for the device are k times larger too.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/d3d/damage_log.h"
#include "platform/image/surface.h"
#include "platform/core/win_types.h"

constexpr UINT D3D_SDK_VERSION = 32;
constexpr UINT D3DADAPTER_DEFAULT = 0;
constexpr HRESULT D3D_OK = 0;
constexpr HRESULT D3DERR_INVALIDCALL = static_cast<HRESULT>(0x8876086Cu);
constexpr HRESULT D3DERR_NOTAVAILABLE = static_cast<HRESULT>(0x8876086Au);
constexpr HRESULT D3DXERR_INVALIDDATA = static_cast<HRESULT>(0x88760B59u);

enum D3DFORMAT : uint32_t {
    D3DFMT_UNKNOWN = 0,
    D3DFMT_A8R8G8B8 = 21,
    D3DFMT_X8R8G8B8 = 22,
    D3DFMT_D16 = 80,
};
enum D3DDEVTYPE : uint32_t { D3DDEVTYPE_HAL = 1, D3DDEVTYPE_REF = 2 };
enum D3DMULTISAMPLE_TYPE : uint32_t { D3DMULTISAMPLE_NONE = 0 };
enum D3DSWAPEFFECT : uint32_t { D3DSWAPEFFECT_DISCARD = 1 };
enum D3DPOOL : uint32_t { D3DPOOL_DEFAULT = 0, D3DPOOL_MANAGED = 1 };
enum D3DPRIMITIVETYPE : uint32_t { D3DPT_TRIANGLELIST = 4, D3DPT_TRIANGLESTRIP = 5 };

enum D3DRENDERSTATETYPE : uint32_t {
    D3DRS_ZENABLE = 7,
    D3DRS_ALPHATESTENABLE = 15,
    D3DRS_SRCBLEND = 19,
    D3DRS_DESTBLEND = 20,
    D3DRS_CULLMODE = 22,
    D3DRS_ALPHAREF = 24,
    D3DRS_ALPHAFUNC = 25,
    D3DRS_ALPHABLENDENABLE = 27,
    D3DRS_LIGHTING = 137,
};
constexpr DWORD D3DZB_FALSE = 0, D3DZB_TRUE = 1;
constexpr DWORD D3DCULL_NONE = 1, D3DCULL_CW = 2, D3DCULL_CCW = 3;
enum D3DCMPFUNC : DWORD {
    D3DCMP_NEVER = 1,
    D3DCMP_LESS = 2,
    D3DCMP_EQUAL = 3,
    D3DCMP_LESSEQUAL = 4,
    D3DCMP_GREATER = 5,
    D3DCMP_NOTEQUAL = 6,
    D3DCMP_GREATEREQUAL = 7,
    D3DCMP_ALWAYS = 8,
};
enum D3DBLEND : DWORD {
    D3DBLEND_ZERO = 1,
    D3DBLEND_ONE = 2,
    D3DBLEND_SRCCOLOR = 3,
    D3DBLEND_INVSRCCOLOR = 4,
    D3DBLEND_SRCALPHA = 5,
    D3DBLEND_INVSRCALPHA = 6,
    D3DBLEND_DESTALPHA = 7,
    D3DBLEND_INVDESTALPHA = 8,
    D3DBLEND_DESTCOLOR = 9,
    D3DBLEND_INVDESTCOLOR = 10,
};

constexpr DWORD D3DCREATE_SOFTWARE_VERTEXPROCESSING = 0x20;
constexpr DWORD D3DCREATE_HARDWARE_VERTEXPROCESSING = 0x40;
constexpr DWORD D3DCLEAR_TARGET = 1;
constexpr DWORD D3DCLEAR_ZBUFFER = 2;
constexpr UINT D3DPRESENT_INTERVAL_DEFAULT = 0;
constexpr DWORD D3DFVF_XYZRHW = 0x004;
constexpr DWORD D3DFVF_DIFFUSE = 0x040;
constexpr DWORD D3DFVF_TEX1 = 0x100;
constexpr DWORD D3DX_FILTER_LINEAR = 3;
constexpr UINT D3DX_DEFAULT = 0xFFFFFFFFu;

struct D3DDISPLAYMODE {
    UINT Width;
    UINT Height;
    UINT RefreshRate;
    D3DFORMAT Format;
};

struct D3DPRESENT_PARAMETERS {
    UINT BackBufferWidth;
    UINT BackBufferHeight;
    D3DFORMAT BackBufferFormat;
    UINT BackBufferCount;
    D3DMULTISAMPLE_TYPE MultiSampleType;
    DWORD MultiSampleQuality;
    D3DSWAPEFFECT SwapEffect;
    HWND hDeviceWindow;
    BOOL Windowed;
    BOOL EnableAutoDepthStencil;
    D3DFORMAT AutoDepthStencilFormat;
    DWORD Flags;
    UINT FullScreen_RefreshRateInHz;
    UINT PresentationInterval;
};

struct D3DRECT {
    LONG x1, y1, x2, y2;
};

using D3DCOLOR = DWORD;

// Reference counting shared by every COM-style object of the layer.
class D3DUnknown {
public:
    virtual ~D3DUnknown() = default;
    ULONG AddRef();
    ULONG Release();

protected:
    D3DUnknown() = default;

private:
    std::atomic<uint32_t> refs_{1};
};

class IDirect3DDevice9;

class IDirect3DTexture9 : public D3DUnknown {
public:
    // Level 0 only: the point-sampled level with the device's default sampler states.
    int Width() const { return image_.width; }
    int Height() const { return image_.height; }
    const Surface& Pixels() const { return image_; }
    // Per row, the runs of texels of one alpha class, built once at load, as flat
    // arrays: every run, and the opaque runs alone for rows with no partial alpha.
    enum RunKind : uint8_t { kClear, kOpaque, kPartial };  // alpha 0, alpha 255, anything else
    struct Run {
        int32_t start, length;
        RunKind kind;
    };
    struct RunList {
        const Run* begin_;
        const Run* end_;
        const Run* begin() const { return begin_; }
        const Run* end() const { return end_; }
    };
    RunList Runs(int row) const { return Slice(runs_, runStart_, row); }
    RunList OpaqueRuns(int row) const { return Slice(opaqueRuns_, opaqueStart_, row); }
    bool HasPartial(int row) const { return partialRows_[static_cast<size_t>(row)] != 0; }
    // Rows of only clear and opaque texels with at most one opaque run: that run as
    // [start, end) (empty when start == end); start is -1 for every other row.
    struct Span {
        int32_t start, end;
    };
    const Span* SimpleSpans() const { return simple_.data(); }
    // A number no other texture of the process has had: textures never change, so two
    // draws with the same number drew the same texels.
    uint64_t Id() const { return id_; }

    explicit IDirect3DTexture9(Surface image);

private:
    static RunList Slice(const std::vector<Run>& runs, const std::vector<uint32_t>& start, int row) {
        const Run* base = runs.data();
        return RunList{base + start[static_cast<size_t>(row)], base + start[static_cast<size_t>(row) + 1]};
    }

    Surface image_;
    uint64_t id_;
    std::vector<Run> runs_;
    std::vector<uint32_t> runStart_;
    std::vector<Run> opaqueRuns_;
    std::vector<uint32_t> opaqueStart_;
    std::vector<uint8_t> partialRows_;
    std::vector<Span> simple_;
};

class IDirect3DVertexBuffer9 : public D3DUnknown {
public:
    HRESULT Lock(UINT offset, UINT size, void** data, DWORD flags);
    HRESULT Unlock();

    explicit IDirect3DVertexBuffer9(UINT length, DWORD fvf) : bytes_(length), fvf_(fvf) {}
    const std::vector<uint8_t>& Bytes() const { return bytes_; }
    DWORD Fvf() const { return fvf_; }

private:
    std::vector<uint8_t> bytes_;
    DWORD fvf_;
    bool locked_ = false;
};

class IDirect3DDevice9 : public D3DUnknown {
public:
    HRESULT SetRenderState(D3DRENDERSTATETYPE state, DWORD value);
    HRESULT GetRenderState(D3DRENDERSTATETYPE state, DWORD* value);
    // Rectangles are in the game's coordinates, like vertices.
    HRESULT Clear(DWORD count, const D3DRECT* rects, DWORD flags, D3DCOLOR color, float z, DWORD stencil);
    HRESULT BeginScene();
    HRESULT EndScene();
    // Shows the back buffer scaled into the device window's client area, then waits for
    // the next tick of a steady 60 Hz display. The window takes the rows that changed;
    // the device draws on in its own back buffer.
    HRESULT Present(const RECT* sourceRect, const RECT* destRect, HWND destWindow, const void* dirtyRegion);
    HRESULT CreateVertexBuffer(UINT length, DWORD usage, DWORD fvf, D3DPOOL pool, IDirect3DVertexBuffer9** vb,
                               HANDLE* shared);
    HRESULT SetTexture(DWORD stage, IDirect3DTexture9* texture);
    HRESULT SetStreamSource(UINT stream, IDirect3DVertexBuffer9* vb, UINT offset, UINT stride);
    HRESULT SetFVF(DWORD fvf);
    HRESULT DrawPrimitive(D3DPRIMITIVETYPE type, UINT startVertex, UINT primitiveCount);

    // The back buffer as drawn so far: Scale() times the game's width and height.
    const Surface& BackBuffer();
    // Device pixels along each axis for each of the game's pixels (the render scale).
    int Scale() const { return scale_; }
    // Blends a colour into the back buffer through an 8-bit coverage mask (a glyph):
    // each pixel of the width × height mask placed at (left, top) takes the colour at
    // the colour's alpha times its coverage. Only the part inside clip is drawn; the
    // render states are not consulted. Everything here is in device pixels.
    void BlendCoverage(int left, int top, int width, int height, const uint8_t* coverage, D3DCOLOR color,
                       const RECT& clip);

    // width × height is the game's size of the back buffer; the device reads the render
    // scale once, here.
    IDirect3DDevice9(HWND window, UINT width, UINT height);
    ~IDirect3DDevice9() override;

    // A screen-aligned rectangle with its texture mapping, as found in a triangle strip,
    // in the game's coordinates.
    struct Quad {
        double x0, y0, x1, y1;  // x0 < x1, y0 < y1
        double u0, v0, u1, v1;  // texture coordinates at x0 / y0 and x1 / y1
        float z;
        D3DCOLOR color;
    };

private:
    void Fill(const Quad& q);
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
    std::shared_ptr<Surface> back_;
    // The frame's calls against the last frame's; who the device is to the windows it
    // shows in, and how many frames it has shown.
    platform::d3d::DamageLog damage_;
    uint64_t producer_;
    uint64_t presented_ = 0;
    // The number of the render states in force for the log; set again after a change.
    uint32_t statesNumber_ = 0;
    bool statesChanged_ = true;
    DWORD states_[256] = {};
    IDirect3DTexture9* texture_ = nullptr;
    IDirect3DVertexBuffer9* stream_ = nullptr;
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

class IDirect3D9 : public D3DUnknown {
public:
    HRESULT GetAdapterDisplayMode(UINT adapter, D3DDISPLAYMODE* mode);
    HRESULT CreateDevice(UINT adapter, D3DDEVTYPE type, HWND focusWindow, DWORD behaviorFlags,
                         D3DPRESENT_PARAMETERS* params, IDirect3DDevice9** device);
};

IDirect3D9* Direct3DCreate9(UINT sdkVersion);

// Loads a picture for the device at its scale (platform::LoadPicture): the pack's own
// drawing at that scale or the picture enlarged with nearest pixels. A width or height
// other than 0 or D3DX_DEFAULT stretches it to the device's scale times that size.
// Texels equal to a colour key with alpha become clear.
HRESULT D3DXCreateTextureFromFileExA(IDirect3DDevice9* device, const char* srcFile, UINT width, UINT height,
                                     UINT mipLevels, DWORD usage, D3DFORMAT format, D3DPOOL pool, DWORD filter,
                                     DWORD mipFilter, D3DCOLOR colorKey, void* srcInfo, void* palette,
                                     IDirect3DTexture9** texture);
