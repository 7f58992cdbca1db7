// Constant-alpha rows: each channel becomes (s * a + d * (255 - a) + 127) / 255. Every
// such sum v is at most 255 * 255 + 127, so it fits 16 bits, and so does v + 1 +
// (v >> 8), whose high byte is v / 255. Groups of pixels are mixed in vectors of 16-bit
// lanes, one lane per channel: sixteen pixels at a time with AVX-512BW, eight with AVX2,
// four with SSE2, as far as the variant in use goes (image/simd_variant); the compiler
// writes each width's instructions from one generic loop. The scalar loop does the rest
// of the row, or all of it in the plain variant, with the same results.
#include "platform/gdi/blend_row.h"

#include <cstring>

#include "platform/image/simd_lanes.h"
#include "platform/image/simd_variant.h"

namespace platform::gdi {
namespace {

using simd::Lanes;

// The first pixels of the row in groups of kPixels; returns how many it did.
template <int kPixels>
[[gnu::always_inline]] inline int BlendGroups(uint32_t* dest, const uint32_t* source, int count, uint32_t alpha) {
    using L = Lanes<kPixels>;
    const auto a = static_cast<uint16_t>(alpha), b = static_cast<uint16_t>(255 - alpha);
    int i = 0;
    for (; i + kPixels <= count; i += kPixels) {
        typename L::Bytes s, d;
        std::memcpy(&s, source + i, sizeof s);
        std::memcpy(&d, dest + i, sizeof d);
        using Words = typename L::Words;
        const auto v = __builtin_convertvector(s, Words) * a + __builtin_convertvector(d, Words) * b + 127;
        const auto mixed = __builtin_convertvector((v + 1 + (v >> 8)) >> 8, typename L::Bytes);
        typename L::Pixels out;
        std::memcpy(&out, &mixed, sizeof out);
        out |= 0xFF000000u;
        std::memcpy(dest + i, &out, sizeof out);
    }
    return i;
}

// The row in groups of each of kWidths pixels in turn, then pixel by pixel.
template <int... kWidths>
[[gnu::always_inline]] inline void BlendRowIn(uint32_t* dest, const uint32_t* source, int count, uint32_t alpha) {
    int i = 0;
    ((i += BlendGroups<kWidths>(dest + i, source + i, count - i, alpha)), ...);
    const uint32_t b = 255 - alpha;
    auto mix = [alpha, b](uint32_t sp, uint32_t dp) {
        const uint32_t v = sp * alpha + dp * b + 0x007F007Fu;
        return ((v + 0x00010001u + ((v >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu;
    };
    for (; i < count; ++i) {
        const uint32_t sp = source[i], dp = dest[i];
        dest[i] = 0xFF000000u | mix(sp & 0x00FF00FFu, dp & 0x00FF00FFu) |
                  mix((sp >> 8) & 0x000000FFu, (dp >> 8) & 0x000000FFu) << 8;
    }
}

// Each variant's whole row, so that a row costs one call.
typedef void (*Row)(uint32_t* dest, const uint32_t* source, int count, uint32_t alpha);

void RowPlain(uint32_t* dest, const uint32_t* source, int count, uint32_t alpha) {
    BlendRowIn<>(dest, source, count, alpha);
}
#if defined(PLATFORM_X86_KERNELS)
void RowSse2(uint32_t* dest, const uint32_t* source, int count, uint32_t alpha) {
    BlendRowIn<4>(dest, source, count, alpha);
}
__attribute__((target("avx2"))) void RowAvx2(uint32_t* dest, const uint32_t* source, int count, uint32_t alpha) {
    BlendRowIn<8, 4>(dest, source, count, alpha);
}
__attribute__((target("avx512bw"))) void RowAvx512(uint32_t* dest, const uint32_t* source, int count,
                                                   uint32_t alpha) {
    BlendRowIn<16, 8, 4>(dest, source, count, alpha);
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

void BlendRow(uint32_t* dest, const uint32_t* source, int count, uint32_t alpha) {
    simd::Pick(kKernels)(dest, source, count, alpha);
}

}  // namespace platform::gdi
