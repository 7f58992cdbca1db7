// The vectors the pixel kernels mix groups of 4, 8 and 16 pixels in (SSE2, AVX2 and
// AVX-512BW widths): their bytes, their channels widened to 16 bits, and the pixels.
#pragma once

#include <cstdint>

namespace platform::simd {

template <int kPixels>
struct Lanes;
template <>
struct Lanes<4> {
    typedef uint8_t Bytes __attribute__((vector_size(16)));
    typedef uint16_t Words __attribute__((vector_size(32)));
    typedef uint32_t Pixels __attribute__((vector_size(16)));
};
template <>
struct Lanes<8> {
    typedef uint8_t Bytes __attribute__((vector_size(32)));
    typedef uint16_t Words __attribute__((vector_size(64)));
    typedef uint32_t Pixels __attribute__((vector_size(32)));
};
template <>
struct Lanes<16> {
    typedef uint8_t Bytes __attribute__((vector_size(64)));
    typedef uint16_t Words __attribute__((vector_size(128)));
    typedef uint32_t Pixels __attribute__((vector_size(64)));
};

}  // namespace platform::simd
