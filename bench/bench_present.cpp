// A frame of play through the sdl presenter's window surface with the sharp filter
// (the 1x picture enlarged twice, then stretched into a window three times the client),
// on SDL's offscreen driver: drawn whole, and with two sprites' worth of damage.
#include <benchmark/benchmark.h>

#include <SDL2/SDL.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include "platform/backend/sdl_present.h"
#include "platform/core/options.h"

namespace {

constexpr int kWidth = 580, kHeight = 745, kClientWidth = 572, kClientHeight = 713;

std::shared_ptr<Surface> Picture(uint32_t seed) {
    auto s = std::make_shared<Surface>(kWidth, kHeight);
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) s->Row(y)[x] = 0xFF000000u | (x * 2654435761u ^ y * 40503u);
    }
    for (int y = 200; y < 232; ++y) {
        for (int x = 100; x < 132; ++x) s->Row(y)[x] ^= seed;
        for (int x = 400; x < 432; ++x) s->Row(y + 300)[x] ^= seed;
    }
    return s;
}

// Arg 0: every picture drawn whole; 1: each with its damage against the last.
void BM_SharpFrame(benchmark::State& state) {
    SDL_Window* window = SDL_CreateWindow("bench", 0, 0, 3 * kClientWidth, 3 * kClientHeight, SDL_WINDOW_HIDDEN);
    if (!window) {
        state.SkipWithError(SDL_GetError());
        return;
    }
    {
        platform::backend::SdlPresenter presenter(window, platform::backend::PresentPath::WindowSurface);
        const std::shared_ptr<Surface> pictures[2] = {Picture(0), Picture(0x00FFFFFFu)};
        const std::vector<PixelRect> sprites = {{100, 200, 132, 232}, {400, 500, 432, 532}};
        presenter.Show(pictures[1], Damage{}, kClientWidth, kClientHeight);
        size_t frame = 0;
        for (auto _ : state) {
            Damage damage;
            if (state.range(0) == 1) {
                damage.whole = false;
                damage.rects = sprites;
            }
            presenter.Show(pictures[frame % 2], damage, kClientWidth, kClientHeight);
            ++frame;
        }
    }
    SDL_DestroyWindow(window);
}
BENCHMARK(BM_SharpFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return 1;
    platform::options::Display display = platform::options::GetDisplay();
    display.filter = platform::options::Filter::Sharp;
    platform::options::SetDisplay(display);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return 0;
}
