// The overlay's cost per presented frame: asking for what to show and blending the box
// over the picture when nothing changed, and redrawing the box when the lines change.
#include <benchmark/benchmark.h>

#include <string>

#include "overlay_presenter.h"

namespace {

void BM_OverlayUnchanged(benchmark::State& state) {
    platform::overlay::Show(platform::overlay::Slot::Status, {"Music 80  Effects 60"}, 0);
    platform::overlay::Show(platform::overlay::Slot::Help, {"F1 help  F11 fullscreen", "F12 screenshot  M mute"}, 0);
    Surface picture(572, 713, 0xFF204060u);
    OverlayPresenter presenter;
    for (auto _ : state) {
        presenter.Frame(picture);
        benchmark::DoNotOptimize(picture.pixels.data());
    }
    platform::overlay::Reset();
}
BENCHMARK(BM_OverlayUnchanged);

void BM_OverlayChanged(benchmark::State& state) {
    Surface picture(572, 713, 0xFF204060u);
    OverlayPresenter presenter;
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
    OverlayPresenter presenter;
    for (auto _ : state) {
        presenter.Frame(picture);
        benchmark::DoNotOptimize(picture.pixels.data());
    }
}
BENCHMARK(BM_NoOverlay);

}  // namespace

BENCHMARK_MAIN();
