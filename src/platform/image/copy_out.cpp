// Copies past the cache with SSE2 streaming stores; plain copies elsewhere.
#include "platform/image/copy_out.h"

#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace platform {

// Below this a row is copied plainly: streaming stores pay off on whole rows only.
constexpr size_t kStreamFrom = 64;

void CopyOut(uint32_t* dest, const uint32_t* source, size_t count) {
#if defined(__SSE2__)
    if (count >= kStreamFrom) {
        // Streaming stores need 16-byte aligned targets; pixels are 4-byte aligned.
        while (reinterpret_cast<uintptr_t>(dest) % 16 != 0) {
            *dest++ = *source++;
            --count;
        }
        size_t i = 0;
        for (; i + 16 <= count; i += 16) {
            const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(source + i));
            const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(source + i + 4));
            const __m128i c = _mm_loadu_si128(reinterpret_cast<const __m128i*>(source + i + 8));
            const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(source + i + 12));
            _mm_stream_si128(reinterpret_cast<__m128i*>(dest + i), a);
            _mm_stream_si128(reinterpret_cast<__m128i*>(dest + i + 4), b);
            _mm_stream_si128(reinterpret_cast<__m128i*>(dest + i + 8), c);
            _mm_stream_si128(reinterpret_cast<__m128i*>(dest + i + 12), d);
        }
        std::memcpy(dest + i, source + i, (count - i) * 4);
        return;
    }
#endif
    std::memcpy(dest, source, count * 4);
}

void FinishCopyOut() {
#if defined(__SSE2__)
    _mm_sfence();
#endif
}

}  // namespace platform
