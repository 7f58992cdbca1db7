// Per-channel blending in whole numbers, exact for fully clear and fully opaque pixels.
#include "platform/image/compose.h"

#include <algorithm>

namespace platform {

void BlendOver(uint32_t* dest, int pitchPixels, int areaWidth, int areaHeight, const Surface& top) {
    const int width = std::min(top.width, areaWidth);
    const int height = std::min(top.height, areaHeight);
    for (int y = 0; y < height; ++y) {
        const uint32_t* src = top.Row(y);
        uint32_t* dst = dest + static_cast<ptrdiff_t>(y) * pitchPixels;
        for (int x = 0; x < width; ++x) {
            const uint32_t s = src[x];
            const uint32_t a = s >> 24;
            if (a == 0) continue;
            const uint32_t d = dst[x];
            if (a == 255) {
                dst[x] = (d & 0xFF000000u) | (s & 0x00FFFFFFu);
                continue;
            }
            const uint32_t rb = ((s & 0xFF00FFu) * a + (d & 0xFF00FFu) * (255 - a) + 0x800080u) >> 8 & 0xFF00FFu;
            const uint32_t g = ((s & 0xFF00u) * a + (d & 0xFF00u) * (255 - a) + 0x8000u) >> 8 & 0xFF00u;
            dst[x] = (d & 0xFF000000u) | rb | g;
        }
    }
}

}  // namespace platform
