// Which vector instructions the pixel kernels use: the processor is probed once, and
// ZUBARINO_SIMD=avx512|avx2|sse2|plain, read once, can ask for less. Every file with
// vector kernels (the linear stretch, the shaded rows, the constant-alpha rows) lists
// them in a table with one row per variant and takes its row with Pick(), so one choice
// holds for all of them; tests and benchmarks change it with Use().
#pragma once

#include <atomic>
#include <string>
#include <vector>

// Builds that carry the x86 kernels (SSE2, AVX2, AVX-512BW); others have the plain ones
// only.
#if defined(__x86_64__) && defined(__GNUC__)
#define PLATFORM_X86_KERNELS 1
#endif

namespace platform::simd {

// From least to most: a processor that runs one runs every one before it. The kernels
// of a file without AVX-512 code are its AVX2 ones at kAvx512.
enum class Variant { kPlain, kSse2, kAvx2, kAvx512 };
constexpr int kVariants = 4;

// The name ZUBARINO_SIMD gives it.
const char* Name(Variant v);

// The variants this build runs on this processor, plain first.
const std::vector<Variant>& HostVariants();

// The variant for a value of ZUBARINO_SIMD (null or empty: none set) on a host that runs
// `host`: the one named if the host runs it, else the best it runs below that one, and
// for a value that names none, the best it runs at all. In those two cases *note gets one
// line saying so; otherwise it is left alone.
Variant Choose(const char* value, const std::vector<Variant>& host, std::string* note);

namespace detail {
// The variant in use, or -1 until the first Current() or Use().
extern std::atomic<int> inUse;
// Reads ZUBARINO_SIMD at its first call and puts its choice in use if no variant is in
// use yet; returns the variant in use.
Variant FirstUse();
}  // namespace detail

// The variant in use: ZUBARINO_SIMD's choice, made at the first call, until Use(). Kernels
// ask for each row, so the usual answer is one load.
inline Variant Current() {
    const int inUse = detail::inUse.load(std::memory_order_relaxed);
    return inUse >= 0 ? static_cast<Variant>(inUse) : detail::FirstUse();
}

// For tests and benchmarks: from now on the best variant at or below v that the host
// runs is in use; returns it.
Variant Use(Variant v);

// The row of a file's kernel table for the variant in use.
template <typename Kernels>
const Kernels& Pick(const Kernels (&table)[kVariants]) {
    return table[static_cast<int>(Current())];
}

}  // namespace platform::simd
