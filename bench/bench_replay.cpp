// Headless replay speed: a game of random keys, a game paused for ten minutes, and one of
// three frames (what a verification costs before its first frame: the start-up) are
// recorded once through the scenario runner, then verified through it (start-up
// included; nothing drawn or mixed) as fast as the virtual clock allows. The counter
// "frames_per_second" is the replay's frames over the wall time.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

// A fresh folder of the run's own with the recorded game in it.
class Recorded {
public:
    explicit Recorded(const std::string& play) {
        char name[] = "/tmp/zubarino-bench-replay-XXXXXX";
        if (!mkdtemp(name)) return;
        folder_ = name;
        file_ = folder_ + "/game.zubreplay";
        const std::string record =
            std::string(ZUBARINO_SCENARIO) + " --play " + play + " --record " + file_ + " > /dev/null 2>&1";
        // The run's own checks (the last key answered) do not matter here: the game does.
        std::error_code missing;
        if (std::system(record.c_str()) == -1 || !std::filesystem::is_regular_file(file_, missing)) file_.clear();
    }
    ~Recorded() {
        std::error_code ignored;
        if (!folder_.empty()) std::filesystem::remove_all(folder_, ignored);
    }
    const std::string& file() const { return file_; }

private:
    std::string folder_;
    std::string file_;
};

void Verify(benchmark::State& state, const Recorded& recorded) {
    if (recorded.file().empty()) {
        state.SkipWithError("the game could not be recorded");
        return;
    }
    const std::string play = std::string(ZUBARINO_SCENARIO) + " --replay " + recorded.file() + " --verify";
    int frames = 0;
    for (auto _ : state) {
        FILE* out = popen(play.c_str(), "r");
        if (!out || std::fscanf(out, "{\"score\":%*u,\"frame\":%d", &frames) != 1 || pclose(out) != 0) {
            state.SkipWithError("the replay did not play back");
            return;
        }
    }
    state.counters["frames"] = frames;
    state.counters["frames_per_second"] =
        benchmark::Counter(static_cast<double>(frames) * static_cast<double>(state.iterations()),
                           benchmark::Counter::kIsRate);
}

// A game with a level clear and a game over.
void BM_HeadlessReplay(benchmark::State& state) {
    static const Recorded recorded("--random-keys 22 --quota 3 --frames 9000");
    Verify(state, recorded);
}

// Escape pauses at frame 30; the game stays paused to its 36,000th frame.
void BM_HeadlessReplayPaused(benchmark::State& state) {
    static const Recorded recorded("--frames 36000 --key 30:escape --keyup 32:escape");
    Verify(state, recorded);
}

// Three frames of play: the time is the start-up and the end of a verification.
void BM_HeadlessReplayStartUp(benchmark::State& state) {
    static const Recorded recorded("--frames 3");
    Verify(state, recorded);
}

}  // namespace

BENCHMARK(BM_HeadlessReplay)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_HeadlessReplayPaused)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_HeadlessReplayStartUp)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
BENCHMARK_MAIN();
