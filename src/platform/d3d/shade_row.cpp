// Row shading. Every sum below is at most 255 * 255 + 127, so on SSE2 two pixels'
// channels fit a register as 16-bit lanes, and the division by 255 of such an x is
// exactly the high half of x * 0x8081 shifted right by 7. Four pixels are shaded at a
// time (tinted opaque rows eight at a time with AVX2), as far as the variant in use goes
// (image/simd_variant); the portable loops do the rest of the row, or all of it in the
// plain variant, with the same arithmetic.
#include "platform/d3d/shade_row.h"

#include <cstring>

#include "platform/image/simd_variant.h"

#if defined(PLATFORM_X86_KERNELS)
#include <immintrin.h>
#endif

namespace platform {
namespace {

uint32_t BlendOver(uint32_t src, uint32_t alpha, uint32_t dst) {
    uint32_t out = 0;
    for (int shift = 0; shift < 24; shift += 8) {
        const uint32_t s = (src >> shift) & 255, d = (dst >> shift) & 255;
        out |= ((s * alpha + d * (255 - alpha) + 127) / 255) << shift;
    }
    return out;
}

#if defined(PLATFORM_X86_KERNELS)
// x / 255 in each 16-bit lane.
inline __m128i DivideBy255(__m128i x) {
    return _mm_srli_epi16(_mm_mulhi_epu16(x, _mm_set1_epi16(static_cast<short>(0x8081))), 7);
}

// The colour's channels as a pixel's 16-bit lanes, twice, with 255 for alpha so that
// modulating keeps a texel's alpha.
inline __m128i ColourLanes(D3DCOLOR c) {
    const auto lane = [c](int shift) { return static_cast<short>((c >> shift) & 255); };
    return _mm_set_epi16(255, lane(16), lane(8), lane(0), 255, lane(16), lane(8), lane(0));
}

inline __m128i ModulateLanes(__m128i texels, __m128i colour) {
    return DivideBy255(_mm_add_epi16(_mm_mullo_epi16(texels, colour), _mm_set1_epi16(127)));
}

// Two pixels' channels (16-bit lanes, alpha in lanes 3 and 7) blended over two more by
// the first pixels' alphas.
inline __m128i BlendLanes(__m128i src, __m128i dst) {
    const __m128i alpha = _mm_shufflehi_epi16(_mm_shufflelo_epi16(src, 0xFF), 0xFF);
    const __m128i keep = _mm_sub_epi16(_mm_set1_epi16(255), alpha);
    const __m128i sum = _mm_add_epi16(_mm_add_epi16(_mm_mullo_epi16(src, alpha), _mm_mullo_epi16(dst, keep)),
                                      _mm_set1_epi16(127));
    return DivideBy255(sum);
}

// ShadeRow for the row's first count / 4 * 4 texels; returns whether all of them passed.
bool ShadeQuads(const RowShading& s, const uint32_t* texels, uint32_t* dst, int count) {
    const __m128i colour = ColourLanes(s.Colour());
    const __m128i zero = _mm_setzero_si128();
    const __m128i opaque = _mm_set1_epi32(static_cast<int>(0xFF000000u));
    const __m128i below = _mm_set1_epi32(s.AlphaMin()), above = _mm_set1_epi32(s.AlphaMax());
    const __m128i inRangePasses = s.Outside() ? zero : _mm_set1_epi32(-1);
    const bool tinted = s.Tinted(), blend = s.Blend();
    __m128i passedAll = _mm_set1_epi32(-1);
    for (int i = 0; i + 4 <= count; i += 4) {
        const __m128i t = _mm_loadu_si128(reinterpret_cast<const __m128i*>(texels + i));
        const __m128i alpha = _mm_srli_epi32(t, 24);
        const __m128i outOfRange = _mm_or_si128(_mm_cmplt_epi32(alpha, below), _mm_cmpgt_epi32(alpha, above));
        const __m128i pass = _mm_xor_si128(outOfRange, inRangePasses);
        passedAll = _mm_and_si128(passedAll, pass);
        const int passing = _mm_movemask_ps(_mm_castsi128_ps(pass));
        if (passing == 0) continue;
        __m128i low = _mm_unpacklo_epi8(t, zero), high = _mm_unpackhi_epi8(t, zero);
        if (tinted) {
            low = ModulateLanes(low, colour);
            high = ModulateLanes(high, colour);
        }
        auto* at = reinterpret_cast<__m128i*>(dst + i);
        // Opaque texels blend to themselves: only other ones need the pixels below.
        const bool allOpaque = _mm_movemask_epi8(_mm_cmpeq_epi32(_mm_and_si128(t, opaque), opaque)) == 0xFFFF;
        if (blend && !allOpaque) {
            const __m128i d = _mm_loadu_si128(at);
            low = BlendLanes(low, _mm_unpacklo_epi8(d, zero));
            high = BlendLanes(high, _mm_unpackhi_epi8(d, zero));
        }
        __m128i out = _mm_or_si128(_mm_packus_epi16(low, high), opaque);
        if (passing != 15) out = _mm_or_si128(_mm_and_si128(pass, out), _mm_andnot_si128(pass, _mm_loadu_si128(at)));
        _mm_storeu_si128(at, out);
    }
    return _mm_movemask_ps(_mm_castsi128_ps(passedAll)) == 15;
}

// The AND of the row's first count / 4 * 4 texels.
uint32_t AndQuads(const uint32_t* texels, int count) {
    __m128i lanes = _mm_set1_epi32(-1);
    for (int i = 0; i + 4 <= count; i += 4) {
        lanes = _mm_and_si128(lanes, _mm_loadu_si128(reinterpret_cast<const __m128i*>(texels + i)));
    }
    lanes = _mm_and_si128(lanes, _mm_shuffle_epi32(lanes, _MM_SHUFFLE(1, 0, 3, 2)));
    lanes = _mm_and_si128(lanes, _mm_shuffle_epi32(lanes, _MM_SHUFFLE(2, 3, 0, 1)));
    return static_cast<uint32_t>(_mm_cvtsi128_si32(lanes));
}

// ShadeOpaqueRow's tinted texels four at a time; returns how many it did.
int ModulateQuads(D3DCOLOR c, const uint32_t* texels, uint32_t* dst, int count) {
    const __m128i colour = ColourLanes(c);
    const __m128i zero = _mm_setzero_si128();
    const auto quad = [&](int at) {
        const __m128i t = _mm_loadu_si128(reinterpret_cast<const __m128i*>(texels + at));
        const __m128i low = ModulateLanes(_mm_unpacklo_epi8(t, zero), colour);
        const __m128i high = ModulateLanes(_mm_unpackhi_epi8(t, zero), colour);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + at), _mm_packus_epi16(low, high));
    };
    // Two groups a step: a quarter less time than one on a full-screen picture.
    int i = 0;
    for (; i + 8 <= count; i += 8) {
        quad(i);
        quad(i + 4);
    }
    if (i + 4 <= count) {
        quad(i);
        i += 4;
    }
    return i;
}

// ModulateLanes for sixteen lanes.
__attribute__((target("avx2"))) inline __m256i ModulateLanes(__m256i texels, __m256i colour) {
    const __m256i sum = _mm256_add_epi16(_mm256_mullo_epi16(texels, colour), _mm256_set1_epi16(127));
    return _mm256_srli_epi16(_mm256_mulhi_epu16(sum, _mm256_set1_epi16(static_cast<short>(0x8081))), 7);
}

// ShadeOpaqueRow's tinted texels eight at a time with AVX2 and the same arithmetic;
// returns how many it did. A full-screen picture's texels come from memory, so they are
// asked into the cache a little ahead of their use.
__attribute__((target("avx2"))) int ModulateEights(D3DCOLOR c, const uint32_t* texels, uint32_t* dst, int count) {
    const auto lane = [c](int shift) { return static_cast<short>((c >> shift) & 255); };
    const __m256i colour = _mm256_set_epi16(255, lane(16), lane(8), lane(0), 255, lane(16), lane(8), lane(0), 255,
                                            lane(16), lane(8), lane(0), 255, lane(16), lane(8), lane(0));
    const __m256i zero = _mm256_setzero_si256();
    int i = 0;
    for (; i + 8 <= count; i += 8) {
        _mm_prefetch(reinterpret_cast<const char*>(reinterpret_cast<uintptr_t>(texels + i) + 2048), _MM_HINT_T0);
        const __m256i t = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(texels + i));
        const __m256i low = ModulateLanes(_mm256_unpacklo_epi8(t, zero), colour);
        const __m256i high = ModulateLanes(_mm256_unpackhi_epi8(t, zero), colour);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + i), _mm256_packus_epi16(low, high));
    }
    return i;
}
#endif

// A variant's kernels; a null one leaves its texels to the portable loops.
struct ShadeKernels {
    uint32_t (*andQuads)(const uint32_t* texels, int count);
    bool (*shadeQuads)(const RowShading& s, const uint32_t* texels, uint32_t* dst, int count);
    // Tinted opaque texels, widest groups first; each returns how many texels it did.
    int (*modulate[2])(D3DCOLOR c, const uint32_t* texels, uint32_t* dst, int count);
};

constexpr ShadeKernels kKernels[simd::kVariants] = {
    {},
#if defined(PLATFORM_X86_KERNELS)
    {AndQuads, ShadeQuads, {ModulateQuads}},
    {AndQuads, ShadeQuads, {ModulateEights, ModulateQuads}},
    {AndQuads, ShadeQuads, {ModulateEights, ModulateQuads}},
#endif
};

}  // namespace

uint32_t Modulate(uint32_t texel, D3DCOLOR colour) {
    uint32_t out = texel & 0xFF000000u;
    for (int shift = 0; shift < 24; shift += 8) {
        const uint32_t t = (texel >> shift) & 255, c = (colour >> shift) & 255;
        out |= ((t * c + 127) / 255) << shift;
    }
    return out;
}

RowShading::RowShading(D3DCOLOR colour, bool blend, bool alphaTest, DWORD alphaFunc, uint32_t alphaRef)
    : colour_(colour), blend_(blend) {
    if (!alphaTest) return;
    const int ref = static_cast<int>(alphaRef & 255);
    switch (alphaFunc) {
        case D3DCMP_NEVER: alphaMin_ = 1, alphaMax_ = 0; break;
        case D3DCMP_LESS: alphaMax_ = ref - 1; break;
        case D3DCMP_EQUAL: alphaMin_ = alphaMax_ = ref; break;
        case D3DCMP_LESSEQUAL: alphaMax_ = ref; break;
        case D3DCMP_GREATER: alphaMin_ = ref + 1; break;
        case D3DCMP_NOTEQUAL: alphaMin_ = alphaMax_ = ref, outside_ = true; break;
        case D3DCMP_GREATEREQUAL: alphaMin_ = ref; break;
        default: break;  // always passes
    }
}

bool OpaqueRow(const uint32_t* texels, int count) {
    const ShadeKernels& kernels = simd::Pick(kKernels);
    uint32_t all = 0xFFFFFFFFu;
    int i = 0;
    if (kernels.andQuads) {
        all = kernels.andQuads(texels, count);
        i = count / 4 * 4;
    }
    for (; i < count; ++i) all &= texels[i];
    return all >> 24 == 255;
}

bool ShadeRow(const RowShading& shading, const uint32_t* texels, uint32_t* dst, int count) {
    const ShadeKernels& kernels = simd::Pick(kKernels);
    bool passedAll = true;
    int i = 0;
    if (kernels.shadeQuads) {
        passedAll = kernels.shadeQuads(shading, texels, dst, count);
        i = count / 4 * 4;
    }
    uint32_t last = 0, src = 0;  // the last texel shaded and its tinted colour
    bool any = false;
    for (; i < count; ++i) {
        const uint32_t texel = texels[i], alpha = texel >> 24;
        if (!shading.Passes(alpha)) {
            passedAll = false;
            continue;
        }
        if (!any || texel != last) {
            any = true;
            last = texel;
            src = shading.Tinted() ? Modulate(texel, shading.Colour()) : texel;
        }
        const uint32_t out = shading.Blend() && alpha != 255 ? BlendOver(src, alpha, dst[i]) : src;
        dst[i] = out | 0xFF000000u;
    }
    return passedAll;
}

void ShadeOpaqueRow(const RowShading& shading, const uint32_t* texels, uint32_t* dst, int count) {
    if (!shading.Tinted()) {
        std::memcpy(dst, texels, static_cast<size_t>(count) * 4);
        return;
    }
    int i = 0;
    for (const auto modulate : simd::Pick(kKernels).modulate) {
        if (modulate) i += modulate(shading.Colour(), texels + i, dst + i, count - i);
    }
    for (; i < count; ++i) dst[i] = Modulate(texels[i], shading.Colour());
}

}  // namespace platform
