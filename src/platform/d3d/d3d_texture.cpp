// Textures: pictures loaded from files at the device's scale with a colour key, kept
// at that size, with each row's runs of clear, opaque and partly clear texels found once.
#include <algorithm>
#include <atomic>
#include <optional>

#include "platform/d3d/software_device.h"
#include "platform/d3d/texture.h"
#include "platform/image/image.h"
#include "platform/image/scale.h"

namespace platform::d3d {
namespace {

std::atomic<uint64_t> g_lastTextureId{0};

}  // namespace

Texture::Texture(Surface image) : image_(std::move(image)), id_(++g_lastTextureId) {
    auto kindOf = [](uint32_t texel) {
        const uint32_t a = texel >> 24;
        return a == 0 ? kClear : a == 255 ? kOpaque : kPartial;
    };
    partialRows_.assign(static_cast<size_t>(image_.height), 0);
    for (int y = 0; y < image_.height; ++y) {
        runStart_.push_back(static_cast<uint32_t>(runs_.size()));
        opaqueStart_.push_back(static_cast<uint32_t>(opaqueRuns_.size()));
        const uint32_t* row = image_.Row(y);
        for (int x = 0; x < image_.width;) {
            const RunKind kind = kindOf(row[x]);
            int end = x + 1;
            while (end < image_.width && kindOf(row[end]) == kind) ++end;
            runs_.push_back(Run{x, end - x, kind});
            if (kind == kOpaque) opaqueRuns_.push_back(Run{x, end - x, kind});
            if (kind == kPartial) partialRows_[static_cast<size_t>(y)] = 1;
            x = end;
        }
    }
    runStart_.push_back(static_cast<uint32_t>(runs_.size()));
    opaqueStart_.push_back(static_cast<uint32_t>(opaqueRuns_.size()));
    for (int y = 0; y < image_.height; ++y) {
        const auto opaque = OpaqueRuns(y);
        const auto count = opaque.end() - opaque.begin();
        if (HasPartial(y) || count > 1) {
            simple_.push_back(Span{-1, -1});
        } else if (count == 1) {
            simple_.push_back(Span{opaque.begin()->start, opaque.begin()->start + opaque.begin()->length});
        } else {
            simple_.push_back(Span{0, 0});
        }
    }
}

Texture::Texture(int width, int height) : id_(++g_lastTextureId) {
    image_.width = width;
    image_.height = height;
}

}  // namespace platform::d3d

HRESULT D3DXCreateTextureFromFileExA(IDirect3DDevice9* device, const char* srcFile, UINT width, UINT height, UINT,
                                     DWORD, D3DFORMAT, D3DPOOL, DWORD, DWORD, D3DCOLOR colorKey, void*, void*,
                                     IDirect3DTexture9** texture) {
    if (!texture) return D3DERR_INVALIDCALL;
    *texture = nullptr;
    if (!device || !srcFile) return D3DERR_INVALIDCALL;
    const auto* maker = platform::d3d::SoftwareDevice::Of(device);
    const int scale = maker->Scale();
    // A device that draws nothing needs the picture's size alone.
    std::optional<platform::PackPicture> picture = platform::LoadPackPicture(srcFile, scale, maker->DrawsPixels());
    if (!picture) return D3DXERR_INVALIDDATA;
    const platform::PictureSize& size = picture->size;
    std::optional<Surface>& image = picture->pixels;
    constexpr int kMaxSide = 8192;  // in the game's pixels
    if (size.width > kMaxSide * scale || size.height > kMaxSide * scale) return D3DERR_NOTAVAILABLE;
    // A size of 0 or D3DX_DEFAULT keeps the picture's own size; another size stretches
    // it to that size in the game's pixels.
    auto sized = [scale](UINT side, int own) {
        return (side == 0 || side == D3DX_DEFAULT) ? own : static_cast<int>(std::min<UINT>(side, kMaxSide)) * scale;
    };
    const int w = sized(width, size.width);
    const int h = sized(height, size.height);
    if (!image) {
        // Nothing is drawn from it: the texture keeps its size alone.
        *texture = new platform::d3d::Texture(w, h);
        return D3D_OK;
    }
    if (w != image->width || h != image->height) *image = platform::ScaleLinear(*image, w, h);
    if (colorKey & 0xFF000000u) {
        for (uint32_t& p : image->pixels) {
            if (p == colorKey) p = 0;
        }
    }
    *texture = new platform::d3d::Texture(std::move(*image));
    return D3D_OK;
}
