// The overlay's cost per presented frame: asking for what to show and blending the box
// over the picture when nothing changed, and redrawing the box when the lines change.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/core/overlay.h"
#include "platform/image/compose.h"
#include "platform/image/surface.h"
#include "platform/text/overlay_box.h"

namespace {

// One frame as the presenter does it: compare generations, redraw only on a change,
// blend over the picture's top-left corner.
struct Presenter {
    Surface box;
    uint64_t generation = 0;
    void Frame(Surface& picture) {
        platform::overlay::Now now = platform::overlay::Current();
        if (now.generation != generation) {
            generation = now.generation;
            box = platform::OverlayBox(now.lines);
        }
        platform::BlendOver(picture.pixels.data(), picture.width, picture.width, picture.height, box);
    }
};

void BM_OverlayUnchanged(benchmark::State& state) {
    platform::overlay::Show(platform::overlay::Slot::Status, {"Music 80  Effects 60"}, 0);
    platform::overlay::Show(platform::overlay::Slot::Help, {"F1 help  F11 fullscreen", "F12 screenshot  M mute"}, 0);
    Surface picture(572, 713, 0xFF204060u);
    Presenter presenter;
    for (auto _ : state) {
        presenter.Frame(picture);
        benchmark::DoNotOptimize(picture.pixels.data());
    }
    platform::overlay::Reset();
}
BENCHMARK(BM_OverlayUnchanged);

void BM_OverlayChanged(benchmark::State& state) {
    Surface picture(572, 713, 0xFF204060u);
    Presenter presenter;
    int volume = 0;
    for (auto _ : state) {
        platform::overlay::Show(platform::overlay::Slot::Status, {"Music " + std::to_string(volume++ % 101)}, 0);
        presenter.Frame(picture);
        benchmark::DoNotOptimize(picture.pixels.data());
    }
    platform::overlay::Reset();
}
BENCHMARK(BM_OverlayChanged);

void BM_NoOverlay(benchmark::State& state) {
    Surface picture(572, 713, 0xFF204060u);
    Presenter presenter;
    for (auto _ : state) {
        presenter.Frame(picture);
        benchmark::DoNotOptimize(picture.pixels.data());
    }
}
BENCHMARK(BM_NoOverlay);

}  // namespace

BENCHMARK_MAIN();
