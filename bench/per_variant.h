// Registering a benchmark once for each vector variant the processor runs
// (platform/image/simd_variant), named <name>/<variant>, each run with its variant in use.
#pragma once

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "platform/image/simd_variant.h"

template <typename Fn>
std::vector<benchmark::internal::Benchmark*> PerVariant(const std::string& name, Fn fn) {
    std::vector<benchmark::internal::Benchmark*> registered;
    for (const platform::simd::Variant v : platform::simd::HostVariants()) {
        const std::string named = name + "/" + platform::simd::Name(v);
        registered.push_back(benchmark::RegisterBenchmark(named.c_str(), [v, fn](benchmark::State& state) {
            const platform::simd::Variant before = platform::simd::Current();
            platform::simd::Use(v);
            fn(state);
            platform::simd::Use(before);
        }));
    }
    return registered;
}

// The rest of main, once the per-variant benchmarks are registered.
inline int RunBenchmarks(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
