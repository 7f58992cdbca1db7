// The processor's probe, ZUBARINO_SIMD's reading and the variant in use.
#include "platform/image/simd_variant.h"

#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace platform::simd {
namespace {

// Relies on Variant's order from least to most: picks the highest host variant not above top, or
// kPlain when none is; for example top kAvx2 on a host of {plain, sse2} gives sse2.
Variant BestUpTo(Variant top, const std::vector<Variant>& host) {
    Variant best = Variant::kPlain;
    for (const Variant v : host) {
        if (v <= top && v > best) best = v;
    }
    return best;
}

std::vector<Variant> Probe() {
    std::vector<Variant> host{Variant::kPlain};
#if defined(PLATFORM_X86_KERNELS)
    // Fills the feature data the __builtin_cpu_supports checks below read, so the probe is right
    // even if it runs before static constructors.
    __builtin_cpu_init();
    if (__builtin_cpu_supports("sse2")) host.push_back(Variant::kSse2);
    // The AVX-512 kernels go on with AVX2 ones for the rest of a row.
    const bool avx2 = __builtin_cpu_supports("avx2");
    if (avx2) host.push_back(Variant::kAvx2);
    if (avx2 && __builtin_cpu_supports("avx512bw")) host.push_back(Variant::kAvx512);
#endif
    return host;
}

Variant FromEnvironment() {
    std::string note;
    // getenv gives null when ZUBARINO_SIMD is unset, which Choose takes as none set; this runs
    // once, so any note is printed once.
    const Variant chosen = Choose(std::getenv("ZUBARINO_SIMD"), HostVariants(), &note);
    if (!note.empty()) std::fprintf(stderr, "zubarino: %s\n", note.c_str());
    return chosen;
}

}  // namespace

namespace detail {

std::atomic<int> inUse{-1};

Variant FirstUse() {
    // A function-local static is initialised once, even under concurrent first calls, so the
    // environment is read and judged only once.
    static const Variant chosen = FromEnvironment();
    int expected = -1;
    // Stores only while no variant is in use, so a Use() that already stored one is kept; the load
    // then returns whichever won.
    inUse.compare_exchange_strong(expected, static_cast<int>(chosen), std::memory_order_relaxed);
    return static_cast<Variant>(inUse.load(std::memory_order_relaxed));
}

}  // namespace detail

const char* Name(Variant v) {
    switch (v) {
        case Variant::kSse2: return "sse2";
        case Variant::kAvx2: return "avx2";
        case Variant::kAvx512: return "avx512";
        default: return "plain";
    }
}

const std::vector<Variant>& HostVariants() {
    static const std::vector<Variant> host = Probe();
    return host;
}

Variant Choose(const char* value, const std::vector<Variant>& host, std::string* note) {
    const Variant best = BestUpTo(Variant::kAvx512, host);
    if (!value || !*value) return best;
    // Maps each index to a Variant, which holds because the enum's values run 0 to kVariants - 1;
    // the name must match exactly.
    for (int i = 0; i < kVariants; ++i) {
        const auto asked = static_cast<Variant>(i);
        if (std::string_view(value) != Name(asked)) continue;
        const Variant chosen = BestUpTo(asked, host);
        if (chosen != asked) {
            *note = std::string("ZUBARINO_SIMD=") + value + ": this processor has no " + Name(asked) + "; using " +
                    Name(chosen);
        }
        return chosen;
    }
    *note = std::string("ZUBARINO_SIMD=") + value + ": not one of avx512, avx2, sse2, plain; using " + Name(best);
    return best;
}

Variant Use(Variant v) {
    // Makes the environment's choice, and prints its note, before the store below, so that choice
    // cannot land later over the variant set here.
    detail::FirstUse();
    const Variant chosen = BestUpTo(v, HostVariants());
    detail::inUse.store(static_cast<int>(chosen), std::memory_order_relaxed);
    return chosen;
}

}  // namespace platform::simd
