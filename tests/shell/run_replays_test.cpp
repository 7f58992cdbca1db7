// The run's replays around a game frame on the headless layer: the setting that turns
// recording off (F5 then says so), a game kept at its game-over screen under the score
// the table kept, F5 there asking to watch it (and doing nothing on other screens), also
// when its file could not be written, and a game in play kept when the display is lost.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "../game/game_fixture.h"
#include "content/texts.h"
#include "game/play_watch.h"
#include "game/rules_fingerprint.h"
#include "game/score_board.h"
#include "platform/core/input_tap.h"
#include "platform/core/overlay.h"
#include "shell/replay_store.h"
#include "shell/replays.h"

namespace {

class RunReplaysTest : public GameTest {
protected:
    void TearDown() override {
        SetScoreBoard(nullptr);
        platform::input::SetTap(nullptr);
        GameTest::TearDown();
    }
    // Presents frames of play, as the main loop does after each step.
    void Present(int frames) {
        for (int i = 0; i < frames; ++i) {
            Render();
            frame->device->Present(nullptr, nullptr, nullptr, nullptr);
        }
    }
    std::string Folder() const { return scratch + "/replays"; }
    std::vector<std::string> Kept() const { return shell::ListReplays(Folder()); }
};

TEST_F(RunReplaysTest, WithRecordingOffNoGameIsKeptAndF5SaysWhy) {
    shell::ScoreFile scores("", false);
    shell::RunReplays replays(Folder(), false, scores);
    EXPECT_EQ(CurrentPlayWatch(), nullptr);
    StartGame();
    Present(5);
    frame->gameOverScreen = true;
    EXPECT_TRUE(replays.KeyPressed(frame->control.hWnd(), shell::kWatchKey, false));
    EXPECT_FALSE(replays.TakeWatchRequest());
    EXPECT_EQ(platform::overlay::Current().lines, std::vector<std::string>{Say(Text::NoReplay)});
    replays.FrameEnded(false);
    EXPECT_TRUE(Kept().empty());
}

// A folder that takes no file (a file stands in its place): the game is still watched,
// from memory.
TEST_F(RunReplaysTest, F5WatchesTheGameJustPlayedWhenItsFileCouldNotBeWritten) {
    std::ofstream(Folder()) << "not a folder";
    shell::ScoreFile scores("", false);
    shell::RunReplays replays(Folder(), true, scores);
    StartGame();
    Present(2);
    frame->gameOverScreen = true;
    Present(1);
    EXPECT_TRUE(replays.KeyPressed(frame->control.hWnd(), shell::kWatchKey, false));
    EXPECT_TRUE(replays.TakeWatchRequest());
}

// Also at play's very start, before its first frame: it ends as it started, at level 1.
TEST_F(RunReplaysTest, AGameInPlayIsKeptWhenTheDisplayIsLost) {
    for (const uint32_t frames : {3u, 0u}) {
        SCOPED_TRACE(frames);
        std::filesystem::remove_all(Folder());
        shell::ScoreFile scores("", false);
        shell::RunReplays replays(Folder(), true, scores);
        StartGame();
        Present(static_cast<int>(frames));
        std::thread([&] { replays.DisplayLost(); }).join();
        EXPECT_TRUE(Kept().empty()) << "another thread never touches the game's recording";
        replays.DisplayLost();
        ASSERT_EQ(Kept().size(), 1u);
        std::string why;
        const auto replay = shell::ReadReplay(Kept()[0], RulesFingerprint(), &why);
        ASSERT_TRUE(replay) << why;
        EXPECT_EQ(replay->end, shell::ReplayEnd::Terminated);
        EXPECT_EQ(replay->frames, frames);
        EXPECT_EQ(replay->level, 1);
        replays.FrameEnded(false);
        EXPECT_EQ(Kept().size(), 1u) << "kept once";
        delete frame;
        frame = nullptr;
    }
}

TEST_F(RunReplaysTest, AGameEndsAtTheGameOverScreenUnderTheScoreKeptAndF5AsksToWatchIt) {
    shell::ScoreFile scores(scratch + "/scores.toml", false);
    SetScoreBoard(&scores);
    shell::RunReplays replays(Folder(), true, scores);
    StartGame();
    const HWND hwnd = frame->control.hWnd();
    Present(3);
    EXPECT_FALSE(replays.KeyPressed(hwnd, shell::kWatchKey, false)) << "F5 in play is the game's";
    frame->score = 120;
    frame->RecordScore();
    frame->gameOverScreen = true;
    Present(1);
    const std::vector<std::string> kept = Kept();
    ASSERT_EQ(kept.size(), 1u);
    const std::vector<shell::Score> table = scores.Table();
    ASSERT_EQ(table.size(), 1u);
    EXPECT_EQ(std::filesystem::path(kept[0]).filename().string(), shell::ReplayFileName(table[0], 1));
    std::string why;
    const auto replay = shell::ReadReplay(kept[0], RulesFingerprint(), &why);
    ASSERT_TRUE(replay) << why;
    EXPECT_EQ(replay->end, shell::ReplayEnd::GameOver);
    EXPECT_EQ(replay->frames, 4u);
    EXPECT_EQ(replay->score, 120u);
    Present(2);
    replays.FrameEnded(false);
    EXPECT_EQ(Kept().size(), 1u) << "the game-over screen is not recorded again";

    EXPECT_TRUE(replays.KeyPressed(hwnd, shell::kWatchKey, false));
    EXPECT_TRUE(replays.TakeWatchRequest());
    EXPECT_FALSE(replays.TakeWatchRequest()) << "asked once";
}

TEST_F(RunReplaysTest, AGameLeftByClosingTheWindowIsKeptAsClosed) {
    shell::ScoreFile scores("", false);
    shell::RunReplays replays(Folder(), true, scores);
    StartGame();
    Present(2);
    platform::input::TapHere()->Delivering(MSG{frame->control.hWnd(), WM_CLOSE, 0, 0, 0, {0, 0}});
    replays.FrameEnded(false);
    ASSERT_EQ(Kept().size(), 1u);
    std::string why;
    const auto replay = shell::ReadReplay(Kept()[0], RulesFingerprint(), &why);
    ASSERT_TRUE(replay) << why;
    EXPECT_EQ(replay->end, shell::ReplayEnd::Closed);
    EXPECT_EQ(replay->frames, 2u);
}

}  // namespace
