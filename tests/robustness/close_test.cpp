// Closing the window at every moment of a game, headless through the scenario runner:
// the opening, the title, play, the pause menu, the game-over fade, the game-over menu
// and the clear picture. The close box, Alt+F4 and SIGTERM all reach the game as the
// same WM_CLOSE (the SDL backend turns SIGTERM into a close of every window), so the
// runner's close box stands for all three; the real window test does them for real
// where a real game gets to in reasonable time. Each run must end with exit code 0
// before the next frame shows.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "robustness/child_run.h"
#include "support/scratch_dir.h"

namespace robustness {
namespace {

struct CloseCase {
    const char* name;
    std::vector<std::string> keys;  // runner options that lead to the moment
    int closeAt;
    std::vector<const char*> state;  // what the state shows the frame before the close
};

const std::vector<std::string> kToPlay = {"--key", "40:return", "--key", "80:return"};

std::vector<std::string> Join(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

const CloseCase kCases[] = {
    {"Opening", {}, 20, {"\"frontEnd\":true", "\"screen\":{\"phase\":0"}},
    {"Title", {"--key", "40:return"}, 70, {"\"frontEnd\":true", "\"screen\":{\"phase\":2"}},
    {"Play", kToPlay, 150, {"\"frontEnd\":false", "\"playing\":true"}},
    {"Pause",
     Join(kToPlay, {"--key", "150:escape"}),
     170,
     {"\"playing\":false", "\"gameOver\":false,\"gameOverScreen\":false"}},
    {"GameOverFade", kToPlay, 1100, {"\"gameOver\":true"}},
    {"GameOverMenu", kToPlay, 1300, {"\"gameOverScreen\":true"}},
    {"ClearPicture", {"--play", "--quota", "0"}, 600, {"\"levelClear\":true,\"clearConfirmed\":false"}},
};

void PrintTo(const CloseCase& c, std::ostream* out) { *out << c.name; }

class CloseAt : public ::testing::TestWithParam<CloseCase> {};

TEST_P(CloseAt, EndsWithExitCodeZeroBeforeTheNextFrame) {
    const CloseCase& c = GetParam();
    ScratchDir scratch(std::string("close-") + c.name);
    const std::string& folder = scratch.path();
    const int before = c.closeAt - 1;
    std::vector<std::string> argv = {ZUBARINO_SCENARIO, "--frames", std::to_string(c.closeAt + 100), "--close",
                                     std::to_string(c.closeAt), "--dump", std::to_string(before)};
    argv.insert(argv.end(), c.keys.begin(), c.keys.end());
    const ChildRun run = RunChild(argv, folder);

    EXPECT_EQ(run.exitCode, 0) << "signal " << run.signal << "\n" << run.err;
    EXPECT_EQ(run.err, "zubarino-scenario: the game ended after frame " + std::to_string(before) + "\n");
    const std::vector<std::string> lines = Lines(run.out);
    ASSERT_EQ(lines.size(), 1u) << run.out;
    for (const char* fact : c.state) EXPECT_NE(lines[0].find(fact), std::string::npos) << fact << " in " << lines[0];
    if (HasFailure()) scratch.Keep();
}

INSTANTIATE_TEST_SUITE_P(Moments, CloseAt, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace robustness
