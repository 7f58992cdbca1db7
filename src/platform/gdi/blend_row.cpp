// Constant-alpha rows. Every sum is at most 255 * 255 + 127, so on SSE2 two pixels'
// channels fit a register as 16-bit lanes, and the division by 255 of such an x is
// exactly the high half of x * 0x8081 shifted right by 7; four pixels are done at a
// time. The portable loop does the rest of the row, or all of it without SSE2, with the
// same results: it mixes two channels at once in the 16-bit halves of a word, where
// v / 255 is (v + 1 + (v >> 8)) >> 8.
#include "platform/gdi/blend_row.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace platform::gdi {

void BlendRow(uint32_t* dest, const uint32_t* source, int count, uint32_t alpha) {
    int i = 0;
#if defined(__SSE2__)
    {
        const __m128i zero = _mm_setzero_si128();
        const __m128i a = _mm_set1_epi16(static_cast<short>(alpha));
        const __m128i b = _mm_set1_epi16(static_cast<short>(255 - alpha));
        const __m128i half = _mm_set1_epi16(127);
        const __m128i by255 = _mm_set1_epi16(static_cast<short>(0x8081));
        const __m128i opaque = _mm_set1_epi32(static_cast<int>(0xFF000000u));
        auto mix = [&](__m128i s, __m128i d) {
            const __m128i sum = _mm_add_epi16(_mm_add_epi16(_mm_mullo_epi16(s, a), _mm_mullo_epi16(d, b)), half);
            return _mm_srli_epi16(_mm_mulhi_epu16(sum, by255), 7);
        };
        for (; i + 4 <= count; i += 4) {
            const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(source + i));
            auto* at = reinterpret_cast<__m128i*>(dest + i);
            const __m128i d = _mm_loadu_si128(at);
            const __m128i low = mix(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(d, zero));
            const __m128i high = mix(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(d, zero));
            _mm_storeu_si128(at, _mm_or_si128(_mm_packus_epi16(low, high), opaque));
        }
    }
#endif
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

}  // namespace platform::gdi
