// The opening's usual frame at render scales 1, 2 and 3 (the argument): the two scrolling
// backgrounds copied into the off-screen picture and the paint that puts it in the
// window, on the headless backend; and the paint alone, with the frame's drawing left
// out of the timing.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include "content/asset_files.h"
#include "frontend/bitmap_drawing.h"
#include "platform/backend/headless.h"
#include "platform/core/options.h"
#include "platform/platform.h"
#include "platform/core/window.h"
#include "platform/gdi/gdi.h"

namespace {

// The off-screen picture, its window and the two backgrounds, made at a render scale.
class OpeningScene {
public:
    explicit OpeningScene(int scale) {
        platform::Init(platform::BackendKind::Headless);
        platform::options::SetRenderScale(scale);
        if (chdir(ZUBARINO_ASSET_DIR) != 0) return;
        WNDCLASSEXA wc{};
        wc.cbSize = sizeof(wc);
        wc.lpfnWndProc = DefWindowProcA;
        wc.lpszClassName = "BenchOpening";
        RegisterClassExA(&wc);
        window_ = CreateWindowExA(0, "BenchOpening", "", WS_OVERLAPPED, 0, 0, 640 + kFrameExtraWidth,
                                  480 + kFrameExtraHeight, nullptr, nullptr, nullptr, nullptr);
        HDC screen = GetDC(nullptr);
        gameWnd_.memDC = CreateCompatibleDC(screen);
        SelectObject(gameWnd_.memDC, CreateCompatibleBitmap(screen, 645, 480));
        ReleaseDC(nullptr, screen);
        for (_BITMAP* b : {&haikei1_, &haikei2_}) {
            b->fileName = assets::kOpeningPictures[0].path;
            LoadBMP(b);
            GetObjectA(b->handle, sizeof(BITMAP), &b->info);
        }
    }
    ~OpeningScene() {
        platform::Shutdown();
        platform::options::SetRenderScale(1);
    }
    bool Ready() const { return window_ && haikei1_.handle && haikei1_.info.bmWidth > 0; }

    // The backgrounds moved on and copied side by side, as the opening's frames do.
    void Draw() {
        const int width = haikei1_.info.bmWidth;
        x_ = (x_ + 100) % width;
        haikei1_.x = -x_;
        haikei2_.x = width - x_;
        Bitmap(&gameWnd_, haikei1_);
        Bitmap(&gameWnd_, haikei2_);
    }
    void Paint() {
        PAINTSTRUCT ps;
        HDC paint = BeginPaint(window_, &ps);
        BitBlt(paint, 0, 0, 640, 480, gameWnd_.memDC, 0, 0, SRCCOPY);
        EndPaint(window_, &ps);
    }

private:
    _GameWindow gameWnd_;
    _BITMAP haikei1_{}, haikei2_{};
    HWND window_ = nullptr;
    int x_ = 0;
};

// Whether the scene could be made; the benchmark is skipped when not.
bool Usable(benchmark::State& state, const OpeningScene& scene) {
    if (!scene.Ready()) state.SkipWithError("no asset pack or window");
    return scene.Ready();
}

void BM_OpeningFrameAndPaint(benchmark::State& state) {
    OpeningScene scene(static_cast<int>(state.range(0)));
    if (!Usable(state, scene)) return;
    for (auto _ : state) {
        scene.Draw();
        scene.Paint();
    }
}

void BM_OpeningPaint(benchmark::State& state) {
    OpeningScene scene(static_cast<int>(state.range(0)));
    if (!Usable(state, scene)) return;
    for (auto _ : state) {
        state.PauseTiming();
        scene.Draw();
        state.ResumeTiming();
        scene.Paint();
    }
}

}  // namespace

BENCHMARK(BM_OpeningFrameAndPaint)->DenseRange(1, 3)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_OpeningPaint)->DenseRange(1, 3)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK_MAIN();
