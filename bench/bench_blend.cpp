// The opening's constant-alpha copy: its 640 x 60 warning strip blended over the
// off-screen picture at render scales 1, 2 and 3, in each vector variant the processor
// runs, next to a plain copy of the strip.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "per_variant.h"
#include "platform/gdi/blend_row.h"

namespace {

constexpr int kStripWidth = 640, kStripHeight = 60;

std::vector<uint32_t> Pixels(size_t count, uint32_t seed) {
    std::vector<uint32_t> pixels(count);
    for (size_t i = 0; i < count; ++i) pixels[i] = 0xFF000000u | static_cast<uint32_t>(i * 2654435761u ^ seed);
    return pixels;
}

void BM_WarningStripBlend(benchmark::State& state) {
    const int k = static_cast<int>(state.range(0));
    // Both sides grow with the render scale, so k = 3 gives a 1920 x 180 strip of 345,600 pixels.
    const int width = kStripWidth * k, rows = kStripHeight * k;
    const std::vector<uint32_t> strip = Pixels(static_cast<size_t>(width) * rows, 0x1234u);
    std::vector<uint32_t> under = Pixels(strip.size(), 0x9876u);
    uint32_t alpha = 1;
    for (auto _ : state) {
        for (int y = 0; y < rows; ++y) {
            const size_t at = static_cast<size_t>(y) * width;
            // Both buffers share the stride width, so row y starts at the same offset in each.
            platform::gdi::BlendRow(under.data() + at, strip.data() + at, width, alpha);
        }
        // Steps alpha 1, 2, ..., 254 and then back to 1 (254 % 254 + 1), so it is never 0 or 255.
        alpha = alpha % 254 + 1;
        // Keeps the blended rows in under from being dropped as unused.
        benchmark::ClobberMemory();
    }
}

void BM_WarningStripCopy(benchmark::State& state) {
    const int k = static_cast<int>(state.range(0));
    const size_t pixels = static_cast<size_t>(kStripWidth * k) * kStripHeight * k;
    const std::vector<uint32_t> strip = Pixels(pixels, 0x1234u);
    std::vector<uint32_t> under(pixels);
    for (auto _ : state) {
        // Four bytes a pixel: at k = 2 that is 153,600 pixels, or 614,400 bytes.
        std::memcpy(under.data(), strip.data(), pixels * 4);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_WarningStripCopy)->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    // The blend is registered once for each variant returned by PerVariant, so its scales are set
    // on each of those here rather than through BENCHMARK.
    for (auto* b : PerVariant("BM_WarningStripBlend", BM_WarningStripBlend)) {
        b->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMicrosecond);
    }
    return RunBenchmarks(argc, argv);
}
