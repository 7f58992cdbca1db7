// Sprite records, their vertex buffers, the texture list and the frame's Draw.
#include "frame/obj.h"

#include <cstring>

#include "frame/dx_frame.h"

namespace zelk {

// An entry's index is its texture number, so the order of SetTexture calls fixes the numbers;
// block kind k uses entry k + 13.
std::vector<IDirect3DTexture9*> pTexture;

void SetTexture(std::string textureName, IDirect3DDevice9* lpD3D) {
    IDirect3DTexture9* texture = nullptr;
    D3DXCreateTextureFromFileExA(lpD3D, textureName.c_str(), 0, 0, 0, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED,
                                 D3DX_FILTER_LINEAR, D3DX_FILTER_LINEAR, 0xFFFF00FF, nullptr, nullptr, &texture);
    // The entry is added even if loading left texture null, so later textures keep their numbers.
    pTexture.push_back(texture);
}

// at() throws std::out_of_range when code is past the end of the list.
void DxFrame::Draw(IDirect3DDevice9* pD3DDev, OBJ obj) { Draw(pD3DDev, obj, pTexture.at(static_cast<size_t>(obj.code))); }

void DxFrame::Draw(IDirect3DDevice9* pD3DDev, OBJ obj, IDirect3DTexture9* texture) {
    // A sprite whose SET failed, or was never called, is skipped.
    if (obj.vertexBuffer == nullptr) return;
    pD3DDev->SetTexture(0, texture);
    pD3DDev->SetStreamSource(0, obj.vertexBuffer, 0, sizeof(CUSTOMVERTEX));
    pD3DDev->SetFVF(D3DFVF_CUSTOMVERTEX);
    // The four vertices are top-left, top-right, bottom-left and bottom-right, and the strip draws
    // them as two triangles.
    pD3DDev->DrawPrimitive(D3DPT_TRIANGLESTRIP, 0, 2);
}

}  // namespace zelk

OBJ::OBJ() : vertexBuffer(nullptr) {}

// The buffer is rebuilt on every call, releasing the previous one. tu/tv are the left/top texture
// coordinates, and the two arguments are the right/bottom ones, not sizes.
void OBJ::SET(float textureWidth, float textureHeight, IDirect3DDevice9* lpD3DDEV) {
    if (vertexBuffer != nullptr) {
        vertexBuffer->Release();
        vertexBuffer = nullptr;
    }
    if (lpD3DDEV == nullptr) return;  // no device: the sprite is not drawn
    const float w = static_cast<float>(width);
    const float h = static_cast<float>(height);
    const CUSTOMVERTEX vertices[4] = {
        {x, y, z, rhw, color, tu, tv},
        {x + w, y, z, rhw, color, textureWidth, tv},
        {x, y + h, z, rhw, color, tu, textureHeight},
        {x + w, y + h, z, rhw, color, textureWidth, textureHeight},
    };
    // The buffer is placed in D3DPOOL_DEFAULT and holds exactly the four vertices.
    if (FAILED(lpD3DDEV->CreateVertexBuffer(sizeof(vertices), 0, D3DFVF_CUSTOMVERTEX, D3DPOOL_DEFAULT, &vertexBuffer,
                                            nullptr))) {
        vertexBuffer = nullptr;
        return;
    }
    void* data = nullptr;
    if (FAILED(vertexBuffer->Lock(0, sizeof(vertices), &data, 0))) return;
    std::memcpy(data, vertices, sizeof(vertices));
    vertexBuffer->Unlock();
}

void OBJ::Release() {
    if (vertexBuffer != nullptr) {
        vertexBuffer->Release();
        vertexBuffer = nullptr;
    }
}

// No vertex buffer is made here; SET must run before the sprite can be drawn.
OBJ Creat(int32_t x, int32_t y, int32_t width, int32_t height, float tu, float tv, int32_t code) {
    OBJ obj;
    obj.x = static_cast<float>(x);
    obj.y = static_cast<float>(y);
    obj.z = 0.0f;
    obj.rhw = 1.0f;
    obj.color = 0xFFFFFFFF;
    obj.width = width;
    obj.height = height;
    obj.tu = tu;
    obj.tv = tv;
    obj.code = code;
    obj.vertexBuffer = nullptr;
    return obj;
}
