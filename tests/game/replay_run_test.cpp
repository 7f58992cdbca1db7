// Replays end to end through the scenario runner: a game recorded with random keys plays
// back to the same frames (state dumps, final score, frame and level) and verifies; a
// verify asked for nothing to see or hear (which draws and mixes nothing) reaches the
// same checksums and result; it does so at another render scale and in the other language; a key moved by one frame
// is caught at the first checksum after it; and a file that is not a replay of these
// rules gets one line and exit code 2.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "game/rules_fingerprint.h"
#include "platform/core/win_types.h"
#include "shell/replay_file.h"
#include "support/command_run.h"
#include "support/scratch_dir.h"

namespace {

using shell::Replay;
using shell::ReplayEvent;

class ReplayRun : public ::testing::Test {
protected:
    CommandResult Scenario(const std::string& args, const std::string& tag = "run") {
        return RunCommand(std::string(ZUBARINO_SCENARIO) + " " + args, dir.path(), tag);
    }
    // Records a game of random keys (the quota keeps levels short: this one clears two
// levels and ends in a game over) with a dump of every frame.
    Replay Record(const std::string& file, const std::string& extra = "") {
        recorded = Scenario("--play --random-keys 22 --quota 3 --frames 9000 --dump-every --record " + file + " " + extra,
                            "record");
        std::string why;
        std::optional<Replay> replay = shell::ReadReplay(file, RulesFingerprint(), &why);
        EXPECT_TRUE(replay) << why << "\n" << recorded.err;
        return replay.value_or(Replay{});
    }
    std::string Path(const std::string& name) const { return dir / name; }

    ScratchDir dir{"replay-run"};
    CommandResult recorded;
};

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// The first n lines of a run's dumps.
std::vector<std::string> FirstDumps(const std::string& out, size_t n) {
    std::vector<std::string> lines = Lines(out);
    lines.resize(std::min(n, lines.size()));
    return lines;
}

TEST_F(ReplayRun, ARecordedGamePlaysBackFrameForFrameAndVerifies) {
    const Replay replay = Record(Path("game.zubreplay"));
    ASSERT_GT(replay.frames, 600u);
    EXPECT_EQ(replay.end, shell::ReplayEnd::GameOver);
    EXPECT_GE(replay.level, 2) << "through a level clear";
    const CommandResult back = Scenario("--replay " + Path("game.zubreplay") + " --verify --dump-every");
    EXPECT_EQ(back.code, 0) << back.err;
    const std::vector<std::string> lines = Lines(back.out);
    ASSERT_EQ(lines.size(), replay.frames + 1) << "every frame, then the result";
    EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.end() - 1), FirstDumps(recorded.out, replay.frames));
    EXPECT_EQ(lines.back(), "{\"score\":" + std::to_string(replay.score) + ",\"frame\":" +
                                std::to_string(replay.frames) + ",\"level\":" + std::to_string(replay.level) + "}");
}

TEST_F(ReplayRun, AVerifyThatDrawsAndMixesNothingReachesTheSameChecksumsAndResult) {
    const Replay replay = Record(Path("game.zubreplay"));
    ASSERT_GT(replay.frames, 600u);
    const CommandResult drawn = Scenario("--replay " + Path("game.zubreplay") + " --verify --dump 1", "drawn");
    const CommandResult resultsOnly = Scenario("--replay " + Path("game.zubreplay") + " --verify", "results");
    EXPECT_EQ(drawn.code, 0) << drawn.err;
    EXPECT_EQ(resultsOnly.code, 0) << resultsOnly.err;
    const std::vector<std::string> drawnLines = Lines(drawn.out);
    ASSERT_EQ(drawnLines.size(), 2u) << "the dump of frame 1, then the result";
    EXPECT_EQ(Lines(resultsOnly.out), std::vector<std::string>{drawnLines.back()});
}

TEST_F(ReplayRun, AGameRecordedAt3xInEnglishPlaysBackTheSameAt1xInJapanese) {
    const Replay replay = Record(Path("en3.zubreplay"), "--render-scale 3 --lang en");
    const CommandResult back = Scenario("--replay " + Path("en3.zubreplay") + " --verify --dump-every --lang ja");
    EXPECT_EQ(back.code, 0) << back.err;
    const std::vector<std::string> lines = Lines(back.out);
    ASSERT_EQ(lines.size(), replay.frames + 1);
    EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.end() - 1), FirstDumps(recorded.out, replay.frames));
}

TEST_F(ReplayRun, AKeyMovedOneFrameLaterFailsAtTheFirstChecksumAfterIt) {
    // Left moves the aim in the frame it reaches; posted before frame 60 it moves it in
    // the frame of the first checksum, and one frame later it does not.
    const CommandResult run = Scenario("--play --frames 200 --key 60:left --keyup 62:left --record " +
                                       Path("aim.zubreplay"));
    ASSERT_EQ(run.code, 0) << run.err;
    std::string why;
    std::optional<Replay> read = shell::ReadReplay(Path("aim.zubreplay"), RulesFingerprint(), &why);
    ASSERT_TRUE(read) << why;
    Replay replay = *read;
    // The press goes past the next frame's end and checksum, with the clock reading of
    // the loop pass that took it.
    uint32_t frame = 0;
    size_t at = 0;
    for (size_t i = 0; i < replay.events.size() && at == 0; ++i) {
        const ReplayEvent& e = replay.events[i];
        if (e.kind == ReplayEvent::Kind::Frame) ++frame;
        if (e.kind == ReplayEvent::Kind::Message && e.message == WM_KEYDOWN && e.wParam == VK_LEFT) at = i;
    }
    ASSERT_EQ(frame, 59u) << "the press came before frame 60";
    ASSERT_EQ(replay.events[at - 1].kind, ReplayEvent::Kind::Clock);
    const auto nextFrame = std::find_if(replay.events.begin() + static_cast<long>(at), replay.events.end(),
                                        [](const ReplayEvent& e) { return e.kind == ReplayEvent::Kind::Frame; });
    ASSERT_NE(nextFrame + 1, replay.events.end());
    ASSERT_EQ((nextFrame + 1)->kind, ReplayEvent::Kind::Checksum) << "frame 60 has its checksum";
    std::rotate(replay.events.begin() + static_cast<long>(at - 1), replay.events.begin() + static_cast<long>(at + 1),
                nextFrame + 2);
    ASSERT_TRUE(shell::WriteReplay(Path("moved.zubreplay"), replay, &why)) << why;
    const CommandResult back = Scenario("--replay " + Path("moved.zubreplay") + " --verify");
    EXPECT_EQ(back.code, 1);
    EXPECT_NE(back.err.find("differs from its record at frame 60\n"), std::string::npos) << back.err;
    const CommandResult unmoved = Scenario("--replay " + Path("aim.zubreplay") + " --verify", "unmoved");
    EXPECT_EQ(unmoved.code, 0) << unmoved.err;
}

TEST_F(ReplayRun, WhatIsNotAReplayOfTheseRulesGetsOneLineAndExitCodeTwo) {
    Replay other;
    other.rules = "0123456789abcdef";
    std::string why;
    ASSERT_TRUE(shell::WriteReplay(Path("other.zubreplay"), other, &why)) << why;
    ASSERT_EQ(mkfifo(Path("pipe").c_str(), 0600), 0);
    struct Case {
        std::string file;
        std::string said;
    };
    for (const Case& c : {Case{Path("other.zubreplay"), "recorded with another version of the rules"},
                          Case{dir.path(), dir.path()}, Case{Path("pipe"), Path("pipe")},
                          Case{Path("missing.zubreplay"), "missing.zubreplay"}}) {
        const CommandResult r = Scenario("--replay " + c.file);
        EXPECT_EQ(r.code, 2) << c.file;
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
        EXPECT_NE(r.err.find(c.said), std::string::npos) << r.err;
        EXPECT_TRUE(r.out.empty()) << r.out;
    }
}

}  // namespace
