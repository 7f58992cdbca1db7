// The test device: made, bound to its vertex buffer, drawn with and released.
#include "support/strip_device.h"

#include <cstring>

namespace {

// The position fields x, y, z and rhw come first, then the diffuse colour, then one u, v pair;
// this matches the field order of StripVertex.
constexpr DWORD kStripFormat = D3DFVF_XYZRHW | D3DFVF_DIFFUSE | D3DFVF_TEX1;

}  // namespace

StripDevice::StripDevice(HWND window, int width, int height) {
    d3d_ = Direct3DCreate9(D3D_SDK_VERSION);
    params.BackBufferWidth = static_cast<UINT>(width);
    params.BackBufferHeight = static_cast<UINT>(height);
    params.hDeviceWindow = window;
    params.Windowed = TRUE;
    created = d3d_->CreateDevice(0, D3DDEVTYPE_HAL, window, D3DCREATE_HARDWARE_VERTEXPROCESSING, &params, &device);
    // If CreateDevice fails, the constructor stops early: created holds the error and no vertex
    // buffer is made.
    if (created != D3D_OK) return;
    // Culling is off, so a strip shows whichever way its triangles wind.
    device->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
    // The buffer holds exactly one four-vertex strip and is bound to stream 0 here once, so Draw
    // only has to refill it.
    device->CreateVertexBuffer(4 * sizeof(StripVertex), 0, kStripFormat, D3DPOOL_DEFAULT, &vb, nullptr);
    device->SetFVF(kStripFormat);
    device->SetStreamSource(0, vb, 0, sizeof(StripVertex));
}

StripDevice::~StripDevice() {
    // The vertex buffer is released before the device that made it.
    if (vb) vb->Release();
    if (device) device->Release();
    d3d_->Release();
}

void StripDevice::UseSpriteStates(DWORD alphaRef) {
    // Texels with alpha below alphaRef are discarded. Those that pass are blended as source alpha
    // over the rest.
    device->SetRenderState(D3DRS_ALPHAREF, alphaRef);
    device->SetRenderState(D3DRS_ALPHATESTENABLE, TRUE);
    device->SetRenderState(D3DRS_ALPHAFUNC, D3DCMP_GREATEREQUAL);
    device->SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE);
    device->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
    device->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
}

HRESULT StripDevice::Draw(const StripVertex (&v)[4]) {
    void* data = nullptr;
    // Overwrites all four vertices, then draws two triangles: vertices 0-1-2 and 1-2-3.
    vb->Lock(0, sizeof(v), &data, 0);
    std::memcpy(data, v, sizeof(v));
    vb->Unlock();
    return device->DrawPrimitive(D3DPT_TRIANGLESTRIP, 0, 2);
}

HRESULT StripDevice::Rect(IDirect3DTexture9* t, float x0, float y0, float x1, float y1, uint32_t color, float u0,
                          float v0, float u1, float v1, float z) {
    if (t) device->SetTexture(0, t);
    // The corners go top-left, top-right, bottom-left, bottom-right, so the two strip triangles
    // cover the rectangle. For example, Rect(t, 0, 0, 32, 16) maps the whole texture onto 32 x 16
    // pixels.
    const StripVertex v[4] = {{x0, y0, z, 1, color, u0, v0}, {x1, y0, z, 1, color, u1, v0},
                              {x0, y1, z, 1, color, u0, v1}, {x1, y1, z, 1, color, u1, v1}};
    return Draw(v);
}
