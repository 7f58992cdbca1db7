// The asset generator's cost of writing a picture: the pack's opaque building
// (580 x 745) and its keyed running strip (1800 x 240), taken from the generated pack,
// encoded as the 1x BMP and as the 2x and 3x PNGs.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

#include "file_writers.h"
#include "platform/image/image.h"

namespace {

const char* const kPictures[] = {"gra/background/kouzi01.bmp", "BMP/mrun.bmp"};

// The picture's pixels at the scale as 0xRRGGBB, the way the generator encodes them.
std::vector<uint32_t> PackPixels(const char* picture, int scale, int* width, int* height) {
    const auto surface = platform::LoadPicture(std::string(ZUBARINO_ASSET_DIR) + "/" + picture, scale);
    if (!surface) return {};
    *width = surface->width;
    *height = surface->height;
    std::vector<uint32_t> rgb(surface->pixels);
    for (uint32_t& p : rgb) p &= 0xFFFFFF;
    return rgb;
}

void BM_EncodePicture(benchmark::State& state) {
    const char* picture = kPictures[state.range(0)];
    const int scale = static_cast<int>(state.range(1));
    int width = 0, height = 0;
    const std::vector<uint32_t> rgb = PackPixels(picture, scale, &width, &height);
    if (rgb.empty()) {
        state.SkipWithError("the pack's picture cannot be read");
        return;
    }
    size_t bytes = 0;
    for (auto _ : state) {
        const std::string file = scale == 1 ? assetgen::EncodeBmp(width, height, rgb)
                                            : assetgen::EncodePng(width, height, rgb);
        bytes = file.size();
        benchmark::DoNotOptimize(file.data());
    }
    state.SetLabel(std::string(picture) + " at " + std::to_string(scale) + "x");
    state.counters["file_KiB"] = static_cast<double>(bytes) / 1024;
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(rgb.size()));
}

BENCHMARK(BM_EncodePicture)->ArgsProduct({{0, 1}, {1, 2, 3}})->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
