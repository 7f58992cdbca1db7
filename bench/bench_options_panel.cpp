// The options panel's cost: a key the closed panel lets pass, a presented frame with the
// panel open and nothing changing, and a key that moves its selection (the panel's
// lines made again and the box redrawn at the next frame).
#include <benchmark/benchmark.h>

#include "overlay_presenter.h"
#include "platform/core/options.h"
#include "shell/options_panel.h"

namespace {

struct Panel {
    shell::SettingsFile settings{""};  // no file: nothing is written
    shell::OptionsPanel panel{shell::PanelTargets{settings, settings.Current(), {}}};
    Surface picture{572, 713, 0xFF204060u};
    OverlayPresenter presenter;
};

void BM_KeyWithPanelClosed(benchmark::State& state) {
    Panel p;
    for (auto _ : state) benchmark::DoNotOptimize(p.panel.KeyPressed(nullptr, VK_LEFT, false));
}
BENCHMARK(BM_KeyWithPanelClosed);

void BM_FrameWithPanelOpen(benchmark::State& state) {
    Panel p;
    p.panel.KeyPressed(nullptr, VK_F2, false);
    for (auto _ : state) {
        p.presenter.Frame(p.picture);
        benchmark::DoNotOptimize(p.picture.pixels.data());
    }
    platform::overlay::Reset();
}
BENCHMARK(BM_FrameWithPanelOpen)->Unit(benchmark::kMicrosecond);

void BM_FrameAfterAKeyInThePanel(benchmark::State& state) {
    Panel p;
    p.panel.KeyPressed(nullptr, VK_F2, false);
    bool down = true;
    for (auto _ : state) {
        // Down to the second row and back up, one key a frame.
        p.panel.KeyPressed(nullptr, down ? VK_DOWN : VK_UP, false);
        down = !down;
        p.presenter.Frame(p.picture);
        benchmark::DoNotOptimize(p.picture.pixels.data());
    }
    platform::overlay::Reset();
    platform::options::SetKeyMap({});
}
BENCHMARK(BM_FrameAfterAKeyInThePanel)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
