// A short soak through the scenario runner: 20,000 frames of seeded random keys over
// every screen, the game's own quits starting it over. It must not crash or end early,
// must visit every screen, must still answer a key at the end, and its resident memory
// must stay flat after the first minute: never much above the most it reached in that
// minute, which began with the opening, the screen that holds the most pictures. (The
// figure at the minute alone depends on the screen shown then and on when the
// allocator gave pages back.)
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
constexpr int kMinute = 3600;
// What the allocator may take on top of the first minute's most as screens come and
// go; a leak of one frame's resources per restart already goes past it.
constexpr long kToleranceKb = 16 * 1024;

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

    long mostInMinute = -1;
    long mostAfter = 0;
    std::string summary;
    for (const std::string& line : Lines(run.out)) {
        if (line.starts_with("{\"visits\"")) summary = line;
        const long rss = Field(line, "rssKb");
        if (rss < 0) continue;
        const long frame = Field(line, "frame");
        if (frame <= kMinute) mostInMinute = std::max(mostInMinute, rss);
        if (frame > kMinute) mostAfter = std::max(mostAfter, rss);
    }
    std::printf("resident memory: at most %ld KB in the first minute, at most %ld KB later; %s\n", mostInMinute,
                mostAfter, summary.c_str());
    ASSERT_GT(mostInMinute, 0);
    if (!kSanitizedBuild) {
        EXPECT_LE(mostAfter, mostInMinute + kToleranceKb);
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
