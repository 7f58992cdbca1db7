// Replays end to end through the scenario runner: a game recorded with random keys plays
// back to the same frames (state dumps, final score, frame and level) and verifies; a
// verify asked for nothing to see or hear (which draws and mixes nothing) reaches the
// same checksums and result; it does so at another render scale and in the other
// language; every game of a run of several, with the program's own keys and focus
// losses among the player's, plays back as the run played it; a replay made before the
// carried state verifies; a key moved by one frame is caught at the first checksum after
// it; and a file that is not a replay of these rules gets one line and exit code 2.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <regex>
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

// A dump without what differs between a run and a replay of one of its games: the frame's
// number, the clock (a replay starts at 0) and the front end's record (a replay starts
// play at once).
std::string GameState(const std::string& dump) {
    static const std::regex kRunOnly(R"(^\{"frame":\d+,"time":\d+,|"screen":\{[^}]*\},)");
    return std::regex_replace(dump, kRunOnly, "");
}

// Each dump line of a run's output by its frame.
std::map<int, std::string> DumpsByFrame(const std::string& out) {
    std::map<int, std::string> dumps;
    for (const std::string& line : Lines(out)) {
        int frame = 0;
        if (std::sscanf(line.c_str(), "{\"frame\":%d,\"time\"", &frame) == 1) dumps[frame] = line;
    }
    return dumps;
}

// Sessions as players play them: games left for the title by the pause menu, lost,
// quit and started again, with F1, F2 and moves in the options panel, M, + and −, F12,
// F11 and focus losses mixed with the game's keys. Every game's replay verifies and
// goes through the very states the run went through, frame for frame.
TEST_F(ReplayRun, EveryGameOfASessionWithTheProgramsKeysPlaysBackAsTheRunPlayedIt) {
    for (const uint32_t seed : {5u, 6u, 10u}) {
        SCOPED_TRACE(seed);
        const std::string games = Path("games-" + std::to_string(seed));
        const std::string comforts = Path("comforts-" + std::to_string(seed));
        std::filesystem::create_directories(games);
        std::filesystem::create_directories(comforts);
        const CommandResult run = Scenario("--random-keys " + std::to_string(seed) +
                                               " --quota 3 --frames 12000 --no-exit --dump-every --record-each " +
                                               games + " --comforts " + comforts,
                                           "session-" + std::to_string(seed));
        EXPECT_EQ(run.err.find("cannot write"), std::string::npos) << run.err;
        const std::map<int, std::string> dumps = DumpsByFrame(run.out);
        int recorded = 0;
        for (const std::string& line : Lines(run.out)) {
            int game = 0, after = 0;
            unsigned frames = 0;
            if (std::sscanf(line.c_str(), "{\"recorded\":%d,\"after\":%d,\"frames\":%u}", &game, &after, &frames) != 3)
                continue;
            ++recorded;
            SCOPED_TRACE("game " + std::to_string(game));
            const std::string file = games + "/game-" + std::to_string(game) + ".zubreplay";
            const CommandResult back = Scenario("--replay " + file + " --verify --dump-every", "back");
            EXPECT_EQ(back.code, 0) << back.err;
            const std::vector<std::string> played = Lines(back.out);
            ASSERT_EQ(played.size(), frames + 1) << "every frame, then the result";
            for (unsigned k = 1; k <= frames; ++k) {
                const auto at = dumps.find(after + static_cast<int>(k));
                ASSERT_NE(at, dumps.end()) << "frame " << after + k;
                ASSERT_EQ(GameState(played[k - 1]), GameState(at->second)) << "the game's frame " << k;
            }
        }
        EXPECT_GE(recorded, 3) << "a session of several games";
    }
}

// A replay written before the game's carried state was part of the file, of a run's
// first game: it starts from a fresh run's state and verifies.
TEST_F(ReplayRun, AReplayFromBeforeTheCarriedStateVerifies) {
    const CommandResult back =
        Scenario(std::string("--replay ") + ZUBARINO_TEST_FIXTURES + "/first_game_format1.zubreplay --verify");
    EXPECT_EQ(back.code, 0) << back.err;
    EXPECT_EQ(back.out, "{\"score\":54,\"frame\":3657,\"level\":3}\n");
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
    std::vector<ReplayEvent> events = replay.events.Decoded();
    // The press goes past the next frame's end and checksum, with the clock reading of
    // the loop pass that took it.
    uint32_t frame = 0;
    size_t at = 0;
    for (size_t i = 0; i < events.size() && at == 0; ++i) {
        const ReplayEvent& e = events[i];
        if (e.kind == ReplayEvent::Kind::Frame) ++frame;
        if (e.kind == ReplayEvent::Kind::Message && e.message == WM_KEYDOWN && e.wParam == VK_LEFT) at = i;
    }
    ASSERT_EQ(frame, 59u) << "the press came before frame 60";
    ASSERT_EQ(events[at - 1].kind, ReplayEvent::Kind::Clock);
    const auto nextFrame = std::find_if(events.begin() + static_cast<long>(at), events.end(),
                                        [](const ReplayEvent& e) { return e.kind == ReplayEvent::Kind::Frame; });
    ASSERT_NE(nextFrame + 1, events.end());
    ASSERT_EQ((nextFrame + 1)->kind, ReplayEvent::Kind::Checksum) << "frame 60 has its checksum";
    std::rotate(events.begin() + static_cast<long>(at - 1), events.begin() + static_cast<long>(at + 1), nextFrame + 2);
    replay.events = shell::ReplayEvents(events);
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
