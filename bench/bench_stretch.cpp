// The linear stretch that puts play's picture into its window: the back buffer into
// the client at 1×, 2× and 3× render scales, in each vector variant the processor runs,
// next to pixman's bilinear stretch of the same picture and a plain copy of the result's
// size.
#include <benchmark/benchmark.h>
#include <pixman.h>

#include <cstring>
#include <vector>

#include "per_variant.h"
#include "platform/image/scale.h"

namespace {

// Back-buffer and client sizes at render scale 1, each multiplied by the argument k, so the
// stretch always shrinks slightly: at k = 2 it maps 1160×1490 onto 1144×1426.
constexpr int kBackWidth = 580, kBackHeight = 745, kClientWidth = 572, kClientHeight = 713;

// Each pixel is opaque (top byte set) with a hash of x and y in its colour bits, so neighbouring
// pixels differ.
Surface Picture(int k) {
    Surface s(kBackWidth * k, kBackHeight * k);
    for (int y = 0; y < s.height; ++y) {
        for (int x = 0; x < s.width; ++x) s.Row(y)[x] = 0xFF000000u | static_cast<uint32_t>(x * 2654435761u ^ y * 40503u);
    }
    return s;
}

void BM_StretchLinear(benchmark::State& state) {
    const int k = static_cast<int>(state.range(0));
    const Surface source = Picture(k);
    std::vector<uint32_t> dest(static_cast<size_t>(kClientWidth * k) * kClientHeight * k);
    for (auto _ : state) {
        // Runs under whichever vector variant the per-variant wrapper selected, since main
        // registers this function once per variant.
        platform::StretchLinear(source, dest.data(), kClientWidth * k, kClientWidth * k, kClientHeight * k);
        // Keeps the compiler from treating the writes into dest as unused and dropping them.
        benchmark::ClobberMemory();
    }
}

void BM_PixmanBilinear(benchmark::State& state) {
    const int k = static_cast<int>(state.range(0));
    Surface source = Picture(k);
    const int w = kClientWidth * k, h = kClientHeight * k;
    std::vector<uint32_t> dest(static_cast<size_t>(w) * h);
    pixman_image_t* src = pixman_image_create_bits(PIXMAN_x8r8g8b8, source.width, source.height,
                                                   source.pixels.data(), source.width * 4);
    pixman_image_t* dst = pixman_image_create_bits(PIXMAN_x8r8g8b8, w, h, dest.data(), w * 4);
    pixman_transform_t transform;
    // Pixman's transform maps destination to source coordinates, so the scale is source size over
    // destination size, about 1.014 horizontally at 580/572.
    pixman_transform_init_scale(&transform, pixman_double_to_fixed(static_cast<double>(source.width) / w),
                                pixman_double_to_fixed(static_cast<double>(source.height) / h));
    pixman_image_set_transform(src, &transform);
    pixman_image_set_filter(src, PIXMAN_FILTER_BILINEAR, nullptr, 0);
    // PAD repeat makes bilinear samples past the picture's border use its edge pixels.
    pixman_image_set_repeat(src, PIXMAN_REPEAT_PAD);
    for (auto _ : state) {
        // OP_SRC replaces the destination pixels without blending.
        pixman_image_composite32(PIXMAN_OP_SRC, src, nullptr, dst, 0, 0, 0, 0, 0, 0, w, h);
        benchmark::ClobberMemory();
    }
    // The images wrap the vectors' memory, which the vectors still release.
    pixman_image_unref(src);
    pixman_image_unref(dst);
}
BENCHMARK(BM_PixmanBilinear)->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMicrosecond);

// A plain copy of exactly the stretch's output pixel count, as a reference for the memory traffic
// alone.
void BM_CopyOfTheClient(benchmark::State& state) {
    const int k = static_cast<int>(state.range(0));
    const size_t pixels = static_cast<size_t>(kClientWidth * k) * kClientHeight * k;
    std::vector<uint32_t> from(pixels, 0xFF102030u), to(pixels);
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), pixels * 4);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_CopyOfTheClient)->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    // The stretch gets its registrations here, one per variant with the three scales, before the
    // library parses arguments and runs everything.
    for (auto* b : PerVariant("BM_StretchLinear", BM_StretchLinear)) {
        b->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMicrosecond);
    }
    return RunBenchmarks(argc, argv);
}
