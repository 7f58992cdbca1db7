// The title screen's cost: one title frame (the fire's 41 sub-steps over 1000
// particles, its stretch into the off-screen picture, the white band and the five
// pictures) and each of its parts, at render scales 1, 2 and 3 (the argument); and the
// main thread's CPU use over 10 s of the title shown by the real program on a real
// clock, at render scales 1 and 3.
#include <benchmark/benchmark.h>
#include <pthread.h>
#include <unistd.h>

#include <chrono>
#include <ctime>
#include <thread>

#include "content/asset_files.h"
#include "frontend/bitmap_drawing.h"
#include "frontend/create_fire.h"
#include "game/my_frame.h"
#include "platform/core/clock.h"
#include "platform/gdi/gdi.h"
#include "platform/backend/headless.h"
#include "platform/core/options.h"
#include "platform/platform.h"

namespace {

// The title's pictures, fire and off-screen picture as the title thread has them, made
// at a render scale.
struct TitleScene {
    _GameWindow gameWnd;
    CCreateFire fire;
    _BITMAP pictures[5];

    explicit TitleScene(int scale) {
        platform::Init(platform::BackendKind::Headless);
        platform::options::SetRenderScale(scale);
        if (chdir(ZUBARINO_ASSET_DIR) != 0) return;
        HDC screen = GetDC(nullptr);
        gameWnd.memDC = CreateCompatibleDC(screen);
        SelectObject(gameWnd.memDC, CreateCompatibleBitmap(screen, 645, 480));
        SelectObject(gameWnd.memDC, GetStockObject(WHITE_PEN));
        ReleaseDC(nullptr, screen);
        fire.InitScreen(640, 480);
        const int positions[5][2] = {{0, 0}, {270, 200}, {100, 200}, {120, 390}, {370, 390}};
        for (int i = 0; i < 5; ++i) {
            pictures[i].fileName = assets::kTitlePictures[i].path;
            LoadBMP(&pictures[i]);
            GetObjectA(pictures[i].handle, sizeof(BITMAP), &pictures[i].info);
            pictures[i].x = positions[i][0];
            pictures[i].y = positions[i][1];
            if (i >= 3) pictures[i].info.bmHeight = 50;
        }
        pictures[0].x = (640 - pictures[0].info.bmWidth) / 2;
        // A second of frames first, so the particle pool is as full as it stays.
        for (int i = 0; i < 59; ++i) fire.MoveFire(0, 40, false, 0.0);
    }
    ~TitleScene() {
        platform::Shutdown();
        platform::options::SetRenderScale(1);
    }

    void MoveFire() { fire.MoveFire(0, 40, false, 0.0); }
    void DrawImage() { fire.DrawImage(gameWnd.memDC, 0, 0, 640, 450, 0, 0); }
    void BandAndPictures() {
        SelectObject(gameWnd.memDC, GetStockObject(WHITE_BRUSH));
        Rectangle(gameWnd.memDC, 0, 480, 640, 370);
        for (const _BITMAP& picture : pictures) Touka1(&gameWnd, picture);
    }
};

void BM_TitleFrame(benchmark::State& state) {
    TitleScene scene(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        scene.MoveFire();
        scene.DrawImage();
        scene.BandAndPictures();
    }
}

void BM_TitleMoveFire(benchmark::State& state) {
    TitleScene scene(static_cast<int>(state.range(0)));
    for (auto _ : state) scene.MoveFire();
}

void BM_TitleDrawImage(benchmark::State& state) {
    TitleScene scene(static_cast<int>(state.range(0)));
    for (auto _ : state) scene.DrawImage();
}

void BM_TitleBandAndPictures(benchmark::State& state) {
    TitleScene scene(static_cast<int>(state.range(0)));
    for (auto _ : state) scene.BandAndPictures();
}

double ThreadCpuSeconds(pthread_t thread) {
    clockid_t clock;
    timespec t{};
    if (pthread_getcpuclockid(thread, &clock) != 0 || clock_gettime(clock, &t) != 0) return 0;
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// The program itself on the headless backend with the real clock: the opening, Enter,
// then 10 s of the title while the main thread's CPU time is measured.
void BM_TitleMainThreadCpu(benchmark::State& state) {
    for (auto _ : state) {
        platform::Init(platform::BackendKind::Headless);
        platform::options::SetRenderScale(static_cast<int>(state.range(0)));
        platform::clock::UseReal();
        if (chdir(ZUBARINO_ASSET_DIR) != 0) {
            state.SkipWithError("no asset pack");
            return;
        }
        auto* frame = new MyFrame();
        const HWND window = frame->control.hWnd();
        const pthread_t mainThread = pthread_self();
        double cpu = 0;
        uint64_t paints = 0;
        std::thread driver([&] {
            // Enter counts once the opening is past its frame 30; each paint shows at
            // least one new frame. Its pictures take longer to load at larger scales.
            for (int wait = 0; wait < 100 && platform::headless::ShownCount(window) <= 32; ++wait)
                std::this_thread::sleep_for(std::chrono::milliseconds(100));
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
            PostMessageA(window, WM_KEYDOWN, VK_RETURN, 1);
            std::this_thread::sleep_for(std::chrono::milliseconds(1500));
            const double before = ThreadCpuSeconds(mainThread);
            const uint64_t shownBefore = platform::headless::ShownCount(window);
            std::this_thread::sleep_for(std::chrono::seconds(10));
            cpu = ThreadCpuSeconds(mainThread) - before;
            paints = platform::headless::ShownCount(window) - shownBefore;
            PostMessageA(window, WM_CLOSE, 0, 0);
        });
        frame->RUN();
        driver.join();
        delete frame;
        platform::Shutdown();
        platform::options::SetRenderScale(1);
        state.counters["main_thread_cpu_percent"] = cpu / 10.0 * 100.0;
        state.counters["title_paints_per_s"] = static_cast<double>(paints) / 10.0;
    }
}

}  // namespace

BENCHMARK(BM_TitleFrame)->DenseRange(1, 3)->Unit(benchmark::kMillisecond)->Repetitions(10)->ReportAggregatesOnly(true);
BENCHMARK(BM_TitleMoveFire)->DenseRange(1, 3)->Unit(benchmark::kMillisecond)->Repetitions(10)->ReportAggregatesOnly(true);
BENCHMARK(BM_TitleDrawImage)->DenseRange(1, 3)->Unit(benchmark::kMillisecond)->Repetitions(10)->ReportAggregatesOnly(true);
BENCHMARK(BM_TitleBandAndPictures)->DenseRange(1, 3)->Unit(benchmark::kMillisecond)->Repetitions(10)->ReportAggregatesOnly(true);
BENCHMARK(BM_TitleMainThreadCpu)->Arg(1)->Arg(3)->Unit(benchmark::kMillisecond)->Iterations(1);

BENCHMARK_MAIN();
