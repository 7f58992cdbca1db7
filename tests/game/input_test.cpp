// The keys of play: aiming, throwing once per press, pausing, the menus with their
// choices, the clear confirmation and the music's end notifications.
#include "game_fixture.h"

#include "frontend/controller.h"

namespace {

// Each case starts with play already running. Keys go straight into MsgProc as WM_KEYDOWN and
// WM_KEYUP with an lParam of 0. So a second Down with no Up between them reaches the frame the way
// an auto-repeat of a held key would.
class InputTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        StartGame();
    }
    void TearDown() override {
        // Space's press state outlives the frame: leave it released for the next case.
        if (frame && !frame->frontEnd) Up(VK_SPACE);
        GameTest::TearDown();
    }
    void Down(WPARAM vk) { frame->MsgProc(frame->control.hWnd(), WM_KEYDOWN, vk, 0); }
    void Up(WPARAM vk) { frame->MsgProc(frame->control.hWnd(), WM_KEYUP, vk, 0); }
    // Completes a throw as the rules step does when the block has arrived.
    void Land() {
        frame->thrower->blockReady = true;
        frame->thrower->throwing = false;
        // A frameCount of 1 is the value the sound fixture also sets so that a rules step spawns
        // nothing. This keeps gamemain's step from adding enemies to the case.
        frame->frameCount = 1;
        frame->gamemain();
    }
};

// The first press throws at the aimed column, 62 + 32 × 4 = 190, because play starts aimed at
// column 4. After Land, a second Down with no Up counts as the same press, so canThrow stays true.
// Only a release followed by a new press throws again.
TEST_F(InputTest, HoldingSpaceThrowsOnceAndTheNextThrowNeedsARelease) {
    Down(VK_SPACE);
    EXPECT_FALSE(frame->canThrow);
    EXPECT_TRUE(frame->thrower->throwing);
    EXPECT_EQ(frame->thrower->targetX, 190);
    Land();
    ASSERT_TRUE(frame->canThrow);

    Down(VK_SPACE);  // auto-repeat of the same press
    EXPECT_TRUE(frame->canThrow) << "a held key throws once";
    Up(VK_SPACE);
    Down(VK_SPACE);
    EXPECT_FALSE(frame->canThrow);
}

// A press made while a block is still in flight throws nothing. It still counts as the held press:
// after the landing, another Down is ignored until Space has been released.
TEST_F(InputTest, SpaceDuringAThrowThrowsNothingAndStillNeedsARelease) {
    Down(VK_SPACE);
    Up(VK_SPACE);
    Down(VK_SPACE);  // while the first throw is under way
    Land();
    Down(VK_SPACE);
    EXPECT_TRUE(frame->canThrow);
    Up(VK_SPACE);
    Down(VK_SPACE);
    EXPECT_FALSE(frame->canThrow);
}

// Each case pairs the target sprite's width with the last column it may reach. In all three cases,
// column + width / 32 comes to 10 (7 + 3, 8 + 2, 9 + 1).
struct AimCase {
    int32_t targetWidth;
    uint32_t rightmostColumn;
};

class AimLimits : public InputTest, public ::testing::WithParamInterface<AimCase> {};

// Twelve presses are more than any span needs, so the column is pinned at its limit. The sprite's
// x follows as 62 + 32 × column; for example, column 7 gives 286.
TEST_P(AimLimits, TheTargetStaysOnTheBuilding) {
    frame->sprites[1].width = GetParam().targetWidth;
    for (int i = 0; i < 12; ++i) Down(VK_RIGHT);
    EXPECT_EQ(frame->aimColumn, GetParam().rightmostColumn);
    EXPECT_EQ(frame->sprites[1].x, 62.0f + 32.0f * static_cast<float>(GetParam().rightmostColumn));
    for (int i = 0; i < 12; ++i) Down(VK_LEFT);
    EXPECT_EQ(frame->aimColumn, 0u);
    EXPECT_EQ(frame->sprites[1].x, 62.0f);
}

INSTANTIATE_TEST_SUITE_P(Widths, AimLimits,
                         ::testing::Values(AimCase{96, 7}, AimCase{64, 8}, AimCase{32, 9}));

// Left and Right during a throw leave column 4 in place. After the landing, Escape opens the pause
// menu, where the aim keys and a fresh Space press are ignored as well, so canThrow stays true.
TEST_F(InputTest, TheTargetStandsStillWhileAThrowIsUnderWayOrThePauseMenuShows) {
    Down(VK_SPACE);
    Down(VK_LEFT);
    Down(VK_RIGHT);
    EXPECT_EQ(frame->aimColumn, 4u);
    Land();
    Down(VK_ESCAPE);
    Down(VK_LEFT);
    Down(VK_RIGHT);
    Up(VK_SPACE);
    Down(VK_SPACE);
    EXPECT_EQ(frame->aimColumn, 4u);
    EXPECT_TRUE(frame->canThrow);
}

struct EscapeCase {
    const char* state;
    bool gameOver, gameOverScreen, levelClear;
};

class EscapeIgnored : public InputTest, public ::testing::WithParamInterface<EscapeCase> {};

// The label in state only names the case in failure output.
TEST_P(EscapeIgnored, DuringGameOverAndClear) {
    const EscapeCase c = GetParam();
    frame->gameOver = c.gameOver;
    frame->gameOverScreen = c.gameOverScreen;
    frame->levelClear = c.levelClear;
    // playing is set equal to levelClear, so each case expects Escape to leave playing unchanged.
    // It stays false in both game-over states and true during a clear.
    frame->playing = c.levelClear;
    Down(VK_ESCAPE);
    EXPECT_EQ(frame->playing, c.levelClear) << c.state;
}

INSTANTIATE_TEST_SUITE_P(States, EscapeIgnored,
                         ::testing::Values(EscapeCase{"sequence", true, false, false},
                                           EscapeCase{"screen", false, true, false},
                                           EscapeCase{"clear", false, false, true}));

TEST_F(InputTest, EscapePausesAndResumes) {
    Down(VK_ESCAPE);
    EXPECT_FALSE(frame->playing);
    Down(VK_ESCAPE);
    EXPECT_TRUE(frame->playing);
}

// The cursor is clamped to 0..2: Up at 0 stays at 0, and four Downs stop at 2. Pausing and
// resuming does not reset it, so the Up back to 1 is still there afterwards.
TEST_F(InputTest, MenuCursorStopsAtBothEndsAndSurvivesAPause) {
    Down(VK_ESCAPE);
    Down(VK_UP);
    EXPECT_EQ(frame->menuCursor, 0);
    for (int i = 0; i < 4; ++i) Down(VK_DOWN);
    EXPECT_EQ(frame->menuCursor, 2);
    Down(VK_UP);
    Down(VK_ESCAPE);
    Down(VK_ESCAPE);
    EXPECT_EQ(frame->menuCursor, 1);
}

// With the cursor on item 0 of the game-over screen, Enter changes nothing. The frame neither
// resumes, nor quits, nor hands the window to the front end.
TEST_F(InputTest, EnterOnReturnResumesButNotOnTheGameOverScreen) {
    Down(VK_RETURN);
    EXPECT_TRUE(frame->playing) << "Enter while the game runs does nothing";
    Down(VK_ESCAPE);
    Down(VK_RETURN);
    EXPECT_TRUE(frame->playing);

    frame->playing = false;
    frame->gameOverScreen = true;
    frame->menuCursor = 0;
    Down(VK_RETURN);
    EXPECT_FALSE(frame->playing);
    EXPECT_FALSE(frame->quit);
    EXPECT_FALSE(frame->frontEnd);
}

// Even with the cursor on item 2, the item that quits on the game-over screen, Enter is ignored
// while the game-over sequence runs.
TEST_F(InputTest, EnterDuringTheGameOverSequenceDoesNothing) {
    frame->playing = false;
    frame->gameOver = true;
    frame->menuCursor = 2;
    Down(VK_RETURN);
    EXPECT_FALSE(frame->quit);
}

// One Down from item 0 selects item 1, the title. The level, score, combo, enemies, blocks, sprite
// buffers and both sounds are cleared. The window goes back to 648 × 512, the size it has right
// after construction.
TEST_F(InputTest, TitleEndsTheGameAndHandsTheWindowToTheFrontEnd) {
    frame->level = 3;
    frame->score = 900;
    frame->combo = 4;
    frame->enemies.push_back(EnemyAt(1, 1, kEnemyStand));
    frame->blocks.push_back(B_Creat(2, 1));
    Down(VK_ESCAPE);
    Down(VK_DOWN);
    Down(VK_RETURN);
    EXPECT_TRUE(frame->frontEnd);
    EXPECT_FALSE(frame->active);
    EXPECT_TRUE(frame->playMusicOn);
    EXPECT_EQ(frame->level, 1);
    EXPECT_EQ(frame->score, 0u);
    EXPECT_EQ(frame->combo, 0u);
    EXPECT_TRUE(frame->enemies.empty());
    EXPECT_TRUE(frame->blocks.empty());
    EXPECT_EQ(frame->sprites.size(), 2u);
    EXPECT_EQ(frame->sprites[0].vertexBuffer, nullptr);
    EXPECT_EQ(frame->sprites[1].vertexBuffer, nullptr);
    EXPECT_EQ(frame->oiSound, nullptr);
    EXPECT_EQ(frame->owaSound, nullptr);
    EXPECT_EQ(frame->control.width, 648);
    EXPECT_EQ(frame->control.height, 512);
    EXPECT_FALSE(frame->quit);

    // The next start of play is a new game at level 1 with new sounds.
    CloseFrontEnd();  // the opening thread stops before play starts
    frame->StartPlay();
    // 250 is the level-1 quota, 200 + 50 × 1, so the new game really starts at level 1.
    EXPECT_EQ(frame->remaining, 250);
    EXPECT_NE(frame->oiSound, nullptr);
    EXPECT_TRUE(frame->playing);
}

TEST_F(InputTest, ExitEndsTheLoop) {
    frame->playing = false;
    frame->gameOverScreen = true;
    frame->menuCursor = 2;
    Down(VK_RETURN);
    EXPECT_TRUE(frame->quit);
}

// Escape, Enter and a plain letter each confirm the clear. playing stays true, so Escape does not
// pause during a clear.
TEST_F(InputTest, AnyKeyConfirmsTheClearAndIsThenHandledAsUsual) {
    for (WPARAM key : {WPARAM{VK_ESCAPE}, WPARAM{VK_RETURN}, WPARAM{'Q'}}) {
        frame->levelClear = true;
        frame->clearConfirmed = false;
        Down(key);
        EXPECT_TRUE(frame->clearConfirmed) << key;
        EXPECT_TRUE(frame->playing) << key;
    }
    frame->levelClear = true;
    frame->clearConfirmed = false;
    // Only key presses confirm; the release of a key does not.
    Up(VK_SPACE);
    EXPECT_FALSE(frame->clearConfirmed) << "a key release confirms nothing";
}

}  // namespace
