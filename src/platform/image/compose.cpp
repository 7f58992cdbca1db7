// Per-channel blending in whole numbers: each channel becomes (s * a + d * (255 - a) +
// 127) / 255, so fully clear and fully opaque pixels are exact. Every such sum v fits 16
// bits, and so does v + 1 + (v >> 8), whose high byte is v / 255. Groups of pixels are mixed in vectors of 16-bit lanes, one lane per
// channel, with each pixel's alpha spread over its lanes: sixteen pixels at a time with
// AVX-512BW, eight with AVX2, four with SSE2, as far as the variant in use goes
// (image/simd_variant); the scalar loop does the rest of each row, or all of it in the
// plain variant, with the same results.
#include "platform/image/compose.h"

#include <algorithm>
#include <cstring>

#include "platform/image/simd_lanes.h"
#include "platform/image/simd_variant.h"

namespace platform {
namespace {

using simd::Lanes;

// The first pixels of the row in groups of kPixels; returns how many it did.
template <int kPixels>
[[gnu::always_inline]] inline int BlendGroups(uint32_t* dest, const uint32_t* source, int count) {
    using L = Lanes<kPixels>;
    using Words = typename L::Words;
    int i = 0;
    for (; i + kPixels <= count; i += kPixels) {
        typename L::Pixels sp, dp;
        std::memcpy(&sp, source + i, sizeof sp);
        std::memcpy(&dp, dest + i, sizeof dp);
        const typename L::Pixels spread = (sp >> 24) * 0x01010101u;
        typename L::Bytes s, d, alpha;
        std::memcpy(&s, &sp, sizeof s);
        std::memcpy(&d, &dp, sizeof d);
        std::memcpy(&alpha, &spread, sizeof alpha);
        const Words a = __builtin_convertvector(alpha, Words);
        const Words sw = __builtin_convertvector(s, Words);
        const Words dw = __builtin_convertvector(d, Words);
        const Words v = sw * a + dw * (255 - a) + 127;
        const auto mixed = __builtin_convertvector((v + 1 + (v >> 8)) >> 8, typename L::Bytes);
        typename L::Pixels out;
        std::memcpy(&out, &mixed, sizeof out);
        out = (out & 0x00FFFFFFu) | (dp & 0xFF000000u);
        std::memcpy(dest + i, &out, sizeof out);
    }
    return i;
}

// The row in groups of each of kWidths pixels in turn, then pixel by pixel.
template <int... kWidths>
[[gnu::always_inline]] inline void BlendRowIn(uint32_t* dest, const uint32_t* source, int count) {
    int i = 0;
    ((i += BlendGroups<kWidths>(dest + i, source + i, count - i)), ...);
    auto mix = [](uint32_t sp, uint32_t dp, uint32_t a) {
        const uint32_t v = sp * a + dp * (255 - a) + 0x007F007Fu;
        return ((v + 0x00010001u + ((v >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu;
    };
    for (; i < count; ++i) {
        const uint32_t s = source[i];
        const uint32_t d = dest[i];
        const uint32_t a = s >> 24;
        dest[i] = (d & 0xFF000000u) | mix(s & 0x00FF00FFu, d & 0x00FF00FFu, a) |
                  mix((s >> 8) & 0x000000FFu, (d >> 8) & 0x000000FFu, a) << 8;
    }
}

typedef void (*Row)(uint32_t* dest, const uint32_t* source, int count);

void RowPlain(uint32_t* dest, const uint32_t* source, int count) { BlendRowIn<>(dest, source, count); }
#if defined(PLATFORM_X86_KERNELS)
void RowSse2(uint32_t* dest, const uint32_t* source, int count) { BlendRowIn<4>(dest, source, count); }
__attribute__((target("avx2"))) void RowAvx2(uint32_t* dest, const uint32_t* source, int count) {
    BlendRowIn<8, 4>(dest, source, count);
}
__attribute__((target("avx512bw"))) void RowAvx512(uint32_t* dest, const uint32_t* source, int count) {
    BlendRowIn<16, 8, 4>(dest, source, count);
}
#endif

constexpr Row kKernels[simd::kVariants] = {
    RowPlain,
#if defined(PLATFORM_X86_KERNELS)
    RowSse2,
    RowAvx2,
    RowAvx512,
#endif
};

}  // namespace

void BlendOver(uint32_t* dest, int pitchPixels, int areaWidth, int areaHeight, const Surface& top) {
    const int width = std::min(top.width, areaWidth);
    const int height = std::min(top.height, areaHeight);
    const Row row = simd::Pick(kKernels);
    for (int y = 0; y < height; ++y) row(dest + static_cast<ptrdiff_t>(y) * pitchPixels, top.Row(y), width);
}

}  // namespace platform
