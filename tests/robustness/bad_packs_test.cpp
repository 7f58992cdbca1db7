// Whole games through the scenario runner in damaged asset packs: opening, title, play
// until the enemies win, the game-over menu's TITLE, the opening and title again, and
// the title's quit item. Each run must end by itself with exit code 0, below 200 MB of
// resident memory, with exactly one stderr line for each file it cannot use.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "robustness/bad_packs.h"
#include "robustness/child_run.h"
#include "support/scratch_dir.h"

namespace robustness {
namespace {

constexpr long kMaxRssKb = 200 * 1024;
constexpr int kFrames = 1600;

// The keys of the whole game, by the frames of the default pack's run: Enter at
// opening frame 40 and on the title at 80; no key in play, so the enemies win and the
// game-over menu shows from frame 1226 with TITLE chosen; Down and Up come back to it,
// Enter goes to the opening, Enter to the title, Right and Enter quit.
const std::vector<std::string> kWholeGame = {
    "--frames", std::to_string(kFrames), "--key", "40:return", "--key", "80:return",
    "--key", "1300:down", "--key", "1305:up", "--key", "1310:return",
    "--key", "1360:return", "--key", "1400:right", "--key", "1410:return",
    "--dump", "1250", "--dump", "1340", "--dump", "1390"};

// Where the dumps show the run to be: game-over menu, the opening again, the title.
struct Checkpoint {
    int frame;
    std::vector<const char*> holds;
};
const Checkpoint kCheckpoints[] = {
    {1250, {"\"gameOverScreen\":true", "\"frontEnd\":false", "\"menuCursor\":1"}},
    {1340, {"\"frontEnd\":true", "\"screen\":{\"phase\":0"}},
    {1390, {"\"frontEnd\":true", "\"screen\":{\"phase\":2"}},
};

std::string DumpOf(const std::string& out, int frame) {
    const std::string start = "{\"frame\":" + std::to_string(frame) + ",";
    for (const std::string& line : Lines(out)) {
        if (line.starts_with(start)) return line;
    }
    return {};
}

class BadPack : public ::testing::TestWithParam<Damage> {};

TEST_P(BadPack, WholeGameEndsCleanlyReportingEachUnreadableFileOnce) {
    ScratchDir scratch(std::string("bad-pack-") + DamageName(GetParam()));
    const std::string& folder = scratch.path();
    const std::string pack = folder + "/pack";
    const std::vector<std::string> unreadable = MakeDamagedPack(ZUBARINO_ASSET_DIR, pack, GetParam());

    std::vector<std::string> argv = {ZUBARINO_SCENARIO, "--assets", pack};
    argv.insert(argv.end(), kWholeGame.begin(), kWholeGame.end());
    const ChildRun run = RunChild(argv, folder);
    std::printf("%s: exit %d, peak RSS %ld KB, %.2f s, %zu unreadable files\n", DamageName(GetParam()),
                run.exitCode, run.peakRssKb, run.seconds, unreadable.size());

    EXPECT_EQ(run.exitCode, 0) << "signal " << run.signal << "\n" << run.err;
    if (!kSanitizedBuild) {
        EXPECT_LT(run.peakRssKb, kMaxRssKb);
    }
    for (const Checkpoint& point : kCheckpoints) {
        const std::string dump = DumpOf(run.out, point.frame);
        ASSERT_FALSE(dump.empty()) << "no state at frame " << point.frame;
        for (const char* fact : point.holds) {
            EXPECT_NE(dump.find(fact), std::string::npos) << point.frame << ": " << fact;
        }
    }

    std::vector<std::string> reported;
    bool endedByItself = false;
    for (const std::string& line : Lines(run.err)) {
        const std::string report = "zubarino: ";
        if (line.starts_with(report)) {
            const size_t end = line.find(": ", report.size());
            std::string path = line.substr(report.size(), end - report.size());
            if (path.starts_with("./")) path = path.substr(2);
            if (const char* reason = DamageReason(GetParam())) {
                EXPECT_EQ(line.substr(end + 2), reason) << line;
            }
            reported.push_back(path);
        } else if (line.starts_with("zubarino-scenario: the game ended after frame ")) {
            endedByItself = true;
        } else {
            ADD_FAILURE() << "unexpected stderr line: " << line;
        }
    }
    std::sort(reported.begin(), reported.end());
    EXPECT_EQ(reported, unreadable);
    EXPECT_TRUE(endedByItself) << "the quit item did not end the game before frame " << kFrames;
    if (HasFailure()) scratch.Keep();
}

INSTANTIATE_TEST_SUITE_P(Packs, BadPack,
                         ::testing::Values(Damage::Empty, Damage::TruncatedPictures, Damage::NoiseSounds,
                                           Damage::HugeWavData, Damage::HugeBmpSize, Damage::NamedPipes,
                                           Damage::Directories),
                         [](const auto& info) { return std::string(DamageName(info.param)); });

}  // namespace
}  // namespace robustness
