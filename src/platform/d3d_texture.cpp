// Textures: pictures loaded from files with a colour key, kept at their own size,
// with each row's runs of clear, opaque and partly clear texels found once.
#include <algorithm>

#include "platform/d3d.h"
#include "platform/image.h"
#include "platform/scale.h"

IDirect3DTexture9::IDirect3DTexture9(Surface image) : image_(std::move(image)) {
    runs_.resize(static_cast<size_t>(image_.height));
    for (int y = 0; y < image_.height; ++y) {
        const uint32_t* row = image_.Row(y);
        auto& runs = runs_[static_cast<size_t>(y)];
        for (int x = 0; x < image_.width;) {
            const uint32_t a = row[x] >> 24;
            const RunKind kind = a == 0 ? kClear : a == 255 ? kOpaque : kPartial;
            int end = x + 1;
            while (end < image_.width) {
                const uint32_t b = row[end] >> 24;
                if ((b == 0 ? kClear : b == 255 ? kOpaque : kPartial) != kind) break;
                ++end;
            }
            runs.push_back(Run{x, end - x, kind});
            x = end;
        }
    }
}

HRESULT D3DXCreateTextureFromFileExA(IDirect3DDevice9* device, const char* srcFile, UINT width, UINT height, UINT,
                                     DWORD, D3DFORMAT, D3DPOOL, DWORD, DWORD, D3DCOLOR colorKey, void*, void*,
                                     IDirect3DTexture9** texture) {
    if (!texture) return D3DERR_INVALIDCALL;
    *texture = nullptr;
    if (!device || !srcFile) return D3DERR_INVALIDCALL;
    auto image = platform::LoadBmpFile(srcFile);
    if (!image) return D3DXERR_INVALIDDATA;
    constexpr int kMaxSide = 8192;
    if (image->width > kMaxSide || image->height > kMaxSide) return D3DERR_NOTAVAILABLE;
    // A size of 0 or D3DX_DEFAULT keeps the picture's own size; another size stretches it.
    const int w = (width == 0 || width == D3DX_DEFAULT) ? image->width : static_cast<int>(std::min<UINT>(width, kMaxSide));
    const int h = (height == 0 || height == D3DX_DEFAULT) ? image->height : static_cast<int>(std::min<UINT>(height, kMaxSide));
    if (w != image->width || h != image->height) *image = platform::ScaleLinear(*image, w, h);
    if (colorKey & 0xFF000000u) {
        for (uint32_t& p : image->pixels) {
            if (p == colorKey) p = 0;
        }
    }
    *texture = new IDirect3DTexture9(std::move(*image));
    return D3D_OK;
}
