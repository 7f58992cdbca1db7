// One game step plus the render of the play screen on the worst case the game allows
// (300 enemies climbing, 60 landed blocks, a block falling through enemies, every
// text of the running screen with a combo running), next to a memcpy of the 580 × 745
// back buffer in the same run. The state is put back before every step, outside the
// timing, so each step does the same work. Present is left out: it only hands the
// picture over and waits for the display.
#include <benchmark/benchmark.h>

#include <cstring>
#include <filesystem>
#include <list>
#include <vector>

#include "field/map.h"
#include "game/my_frame.h"
#include "platform/core/clock.h"
#include "platform/platform.h"

namespace {

struct WorstCase {
    MyFrame* frame = nullptr;
    std::list<Enemy> enemies;
    std::list<BLOCK> blocks;
    C_map grid;

    WorstCase() {
        platform::Init(platform::BackendKind::Headless);
        std::filesystem::current_path(ZUBARINO_ASSET_DIR);
        frame = new MyFrame();
        frame->StartPlay();
        // Rows 8 to 19 are landed blocks, five 64-wide ones a row.
        for (int32_t row = 8; row < kRows; ++row) {
            for (int32_t column = 0; column < kColumns; column += 2) {
                BLOCK b = B_Creat(column, 2);
                b.y = static_cast<float>(kGridTop + kCellSize * row);
                b.row = row;
                b.falling = 0;
                map->In(column, 0, kCellEmpty);
                map->In(column, row, 2);
                map->In(column + 1, row, 2);
                blocks.push_back(b);
            }
        }
        // 300 enemies climbing in rows 1 to 7, half a cell up from their row.
        for (int i = 0; i < 300; ++i) {
            Enemy e = E_Creat();
            e.column = i % kColumns;
            e.row = 1 + (i / kColumns) % 7;
            e.x = static_cast<float>(kGridLeft + kCellSize * e.column);
            e.y = static_cast<float>(kGridTop + kCellSize * e.row) - 16.0f;
            e.state = kEnemyClimb;
            e.heading = 2;
            e.code = (i % 2) ? 3 : 4;
            enemies.push_back(e);
        }
        // A rock falling through the enemies of column 4.
        BLOCK rock = B_Creat(4, 5);
        rock.y = static_cast<float>(kGridTop + kCellSize * 3);
        rock.row = 3;
        blocks.push_back(rock);
        grid = *map;
        frame->frameCount = 7;
    }

    // Puts the worst case back: lists, grid, counts and a combo running.
    void Restore() {
        frame->enemies = enemies;
        frame->blocks = blocks;
        *map = grid;
        frame->playing = true;
        frame->gameOver = false;
        frame->levelClear = false;
        frame->remaining = 250;
        frame->score = 123456;
        frame->combo = 7;
        frame->lastHitTime = timeGetTime();
        frame->frameTime = frame->lastHitTime;
    }

    void StepAndRender() {
        frame->Idle();
        frame->device->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF000000, 1.0f, 0);
        frame->device->BeginScene();
        frame->Draw_User();
        frame->device->EndScene();
    }
};

WorstCase* g_game = nullptr;

WorstCase& Game() {
    if (g_game == nullptr) g_game = new WorstCase();
    return *g_game;
}

void BM_GameStepAndRender(benchmark::State& state) {
    WorstCase& game = Game();
    for (auto _ : state) {
        state.PauseTiming();
        game.Restore();
        state.ResumeTiming();
        game.StepAndRender();
        benchmark::DoNotOptimize(game.frame->score);
    }
    state.counters["enemies"] = static_cast<double>(game.frame->enemies.size());
    state.counters["blocks"] = static_cast<double>(game.frame->blocks.size());
    state.counters["combo"] = game.frame->combo;
}
BENCHMARK(BM_GameStepAndRender)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);

void BM_BackBufferMemcpy(benchmark::State& state) {
    std::vector<uint32_t> from(580 * 745, 0xFF336699u), to(580 * 745);
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), from.size() * sizeof(uint32_t));
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_BackBufferMemcpy)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);

}  // namespace

// The frame goes before the platform layer, which ends the threads of the window.
int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    if (g_game != nullptr) {
        delete g_game->frame;
        delete g_game;
    }
    platform::Shutdown();
    benchmark::Shutdown();
    return 0;
}
