// A software device on a test's window that draws as the game does: one triangle strip
// of four pre-transformed, coloured, textured vertices at a time, from a vertex buffer
// bound once, with culling off.
#pragma once

#include "platform/d3d/d3d.h"
#include "platform/d3d/software_device.h"

struct StripVertex {
    float x, y, z, rhw;
    uint32_t color;
    float u, v;
};

class StripDevice {
public:
    // A device of width x height of the game's pixels, at the render scale in force;
    // `created` says whether CreateDevice succeeded.
    StripDevice(HWND window, int width, int height);
    ~StripDevice();
    StripDevice(const StripDevice&) = delete;
    StripDevice& operator=(const StripDevice&) = delete;

    // The game's sprite states: texels from alphaRef up pass, blended by their alpha.
    void UseSpriteStates(DWORD alphaRef);
    HRESULT Draw(const StripVertex (&v)[4]);
    // Texture t (unless null: the one set stays) over the rectangle, from (u0, v0) to (u1, v1).
    HRESULT Rect(IDirect3DTexture9* t, float x0, float y0, float x1, float y1, uint32_t color = 0xFFFFFFFF,
                 float u0 = 0, float v0 = 0, float u1 = 1, float v1 = 1, float z = 0);
    // The software device behind `device`: its back buffer and the fonts' blending.
    platform::d3d::SoftwareDevice* Software() const { return platform::d3d::SoftwareDevice::Of(device); }

    IDirect3DDevice9* device = nullptr;
    IDirect3DVertexBuffer9* vb = nullptr;  // released here unless a test takes it and sets null
    D3DPRESENT_PARAMETERS params{};
    HRESULT created = D3DERR_INVALIDCALL;

private:
    IDirect3D9* d3d_ = nullptr;
};
