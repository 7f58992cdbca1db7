// Sprites and textures: the vertex record, the sprite record OBJ with Creat, SET and
// Release, and the global texture list with its loader.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/d3d/d3d.h"

struct CUSTOMVERTEX {
    float x;
    float y;
    float z;
    float rhw;
    uint32_t color;
    float tu;
    float tv;
};
static_assert(sizeof(CUSTOMVERTEX) == 28, "a sprite vertex is 28 bytes");

constexpr DWORD D3DFVF_CUSTOMVERTEX = D3DFVF_XYZRHW | D3DFVF_DIFFUSE | D3DFVF_TEX1;

class OBJ {
public:
    float x;
    float y;
    float z;
    float rhw;
    uint32_t color;
    float tu;
    float tv;
    int32_t height;
    int32_t width;
    int32_t code;
    IDirect3DVertexBuffer9* vertexBuffer;

    OBJ();
    // Builds the four vertices from the current fields into a new vertex buffer.
    void SET(float textureWidth, float textureHeight, IDirect3DDevice9* lpD3DDEV);
    // Frees the vertex buffer, if any.
    void Release();
};

OBJ Creat(int32_t x, int32_t y, int32_t width, int32_t height, float tu, float tv, int32_t code);

namespace zelk {

// Textures in load order; a texture's number is its index.
extern std::vector<IDirect3DTexture9*> pTexture;

// Loads one picture with magenta as the transparent colour and appends it (or a null
// entry when it cannot be loaded) to pTexture.
void SetTexture(std::string textureName, IDirect3DDevice9* lpD3D);

}  // namespace zelk
