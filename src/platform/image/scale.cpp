// Bilinear scaling with pixel centres mapped onto pixel centres and edges clamped.
#include "platform/image/scale.h"

#include <algorithm>
#include <cmath>

namespace platform {

Surface ScaleLinear(const Surface& source, int width, int height) {
    Surface out(std::max(0, width), std::max(0, height));
    if (source.Empty() || out.Empty()) return out;
    if (source.width == width && source.height == height) {
        out.pixels = source.pixels;
        return out;
    }
    const double sx = static_cast<double>(source.width) / width;
    const double sy = static_cast<double>(source.height) / height;
    for (int y = 0; y < height; ++y) {
        const double fy = std::clamp((y + 0.5) * sy - 0.5, 0.0, source.height - 1.0);
        const int y0 = static_cast<int>(fy);
        const int y1 = std::min(y0 + 1, source.height - 1);
        const uint32_t wy = static_cast<uint32_t>((fy - y0) * 256.0 + 0.5);
        uint32_t* dst = out.Row(y);
        for (int x = 0; x < width; ++x) {
            const double fx = std::clamp((x + 0.5) * sx - 0.5, 0.0, source.width - 1.0);
            const int x0 = static_cast<int>(fx);
            const int x1 = std::min(x0 + 1, source.width - 1);
            const uint32_t wx = static_cast<uint32_t>((fx - x0) * 256.0 + 0.5);
            const uint32_t p00 = source.At(x0, y0), p01 = source.At(x1, y0);
            const uint32_t p10 = source.At(x0, y1), p11 = source.At(x1, y1);
            uint32_t result = 0xFF000000u;
            for (int shift = 0; shift < 24; shift += 8) {
                const uint32_t top = ((p00 >> shift) & 255) * (256 - wx) + ((p01 >> shift) & 255) * wx;
                const uint32_t bottom = ((p10 >> shift) & 255) * (256 - wx) + ((p11 >> shift) & 255) * wx;
                const uint32_t v = (top * (256 - wy) + bottom * wy + 32768) >> 16;
                result |= std::min<uint32_t>(v, 255) << shift;
            }
            dst[x] = result;
        }
    }
    return out;
}

Surface ScaleNearest(const Surface& source, int factor) {
    if (factor <= 1) return source;
    Surface out(source.width * factor, source.height * factor);
    for (int y = 0; y < source.height; ++y) {
        const uint32_t* src = source.Row(y);
        uint32_t* first = out.Row(y * factor);
        for (int x = 0; x < source.width; ++x) std::fill_n(first + static_cast<ptrdiff_t>(x) * factor, factor, src[x]);
        for (int copy = 1; copy < factor; ++copy) std::copy_n(first, out.width, out.Row(y * factor + copy));
    }
    return out;
}

}  // namespace platform
