// A short soak through the scenario runner: 20,000 frames of seeded random keys over
// every screen, the game's own quits starting it over. It must not crash or end early,
// must visit every screen, must still answer a key at the end, and what it holds must
// not grow from one game to the next: the heap in use between two games, when the old
// frame is gone, stays near what it was after the first game. (Resident memory is no
// measure of that: the allocator's arenas give pages back at moments of their own.)
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "robustness/child_run.h"
#include "support/scratch_dir.h"

namespace robustness {
namespace {

constexpr int kFrames = 20000;
// What the heap between games may gain over the first game's figure (caches that fill
// as screens come and go take a few tens of KiB); one picture of the game left behind
// by each game, or one of its sounds, already goes past it.
constexpr long kToleranceKb = 256;

// The whole number after "key": in a JSON line, or -1.
long Field(const std::string& line, const std::string& key) {
    const std::string name = "\"" + key + "\":";
    const size_t at = line.find(name);
    if (at == std::string::npos) return -1;
    return std::stol(line.substr(at + name.size()));
}

TEST(Soak, RandomKeysOverEveryScreenLeaveTheGameAnsweringWithFlatMemory) {
    ScratchDir scratch("soak");
    const std::string& folder = scratch.path();
    const ChildRun run = RunChild({ZUBARINO_SCENARIO, "--frames", std::to_string(kFrames), "--random-keys", "2",
                                   "--no-exit", "--quota", "5", "--rss-every", "600"},
                                  folder);
    ASSERT_EQ(run.exitCode, 0) << "signal " << run.signal << "\n" << run.err;
    EXPECT_EQ(run.err, "");

    std::vector<long> heapBetweenGames;
    std::string summary;
    for (const std::string& line : Lines(run.out)) {
        if (line.starts_with("{\"visits\"")) summary = line;
        if (line.starts_with("{\"restart\"")) heapBetweenGames.push_back(Field(line, "heapKb"));
    }
    std::string figures;
    for (long kb : heapBetweenGames) figures.append(" ").append(std::to_string(kb));
    std::printf("heap in use between games, KiB:%s; %s\n", figures.c_str(), summary.c_str());
    ASSERT_GE(heapBetweenGames.size(), 3u) << "too few games to compare";
    if (!kSanitizedBuild) {
        for (size_t game = 1; game < heapBetweenGames.size(); ++game) {
            EXPECT_LE(heapBetweenGames[game], heapBetweenGames[0] + kToleranceKb) << "after game " << game + 1;
        }
    }

    ASSERT_FALSE(summary.empty());
    for (const char* screen : {"opening", "title", "play", "pause", "gameOverFade", "gameOverMenu", "clear"}) {
        EXPECT_GT(Field(summary, screen), 0) << "never on " << screen;
    }
    EXPECT_GT(Field(summary, "restarts"), 0) << "no quit was taken";
    EXPECT_NE(summary.find("\"responds\":true"), std::string::npos);
    if (HasFailure()) scratch.Keep();
}

}  // namespace
}  // namespace robustness
