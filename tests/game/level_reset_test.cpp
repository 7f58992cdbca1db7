// The frame's set-up and level reset: quotas, a fresh thrower and sprites, the score
// carried from level to level.
#include "field/map.h"
#include "game_fixture.h"

#include "frontend/controller.h"
#include "platform/backend/headless.h"
#include "platform/core/window_internal.h"

namespace {

using LevelResetTest = GameTest;

// Reset derives the quota from the current level as 200 + 50 × level. For example, level 10 gives
// 200 + 500 = 700.
TEST_F(LevelResetTest, QuotaIsTwoHundredPlusFiftyPerLevel) {
    StartGame();
    for (const auto& [level, quota] : {std::pair{1, 250}, {2, 300}, {3, 350}, {10, 700}}) {
        frame->level = level;
        frame->Reset();
        EXPECT_EQ(frame->remaining, quota) << "level " << level;
    }
}

// Construction alone leaves the frame in the front-end state at 648 × 512, with the backdrop
// sprite that wide and the 22 textures loaded. StartPlay then resizes the frame to 580 × 745, and
// the client area is that size minus the frame's extra width and height.
TEST_F(LevelResetTest, ConstructionLeavesTheFrontEndStateAndPlayStartsAtThePlaySize) {
    frame = new MyFrame();
    EXPECT_TRUE(frame->frontEnd);
    EXPECT_FALSE(frame->active);
    EXPECT_EQ(frame->control.width, 648);
    EXPECT_EQ(frame->control.height, 512);
    EXPECT_EQ(frame->sprites[0].width, 648);
    EXPECT_EQ(zelk::pTexture.size(), 22u);

    CloseFrontEnd();  // the opening thread stops before play starts

    frame->StartPlay();
    EXPECT_FALSE(frame->frontEnd);
    EXPECT_TRUE(frame->active);
    EXPECT_EQ(frame->sprites[0].width, 580);
    EXPECT_EQ(frame->sprites[0].height, 745);
    int clientWidth = 0, clientHeight = 0;
    ASSERT_TRUE(platform::ClientSize(frame->control.hWnd(), &clientWidth, &clientHeight));
    EXPECT_EQ(clientWidth, 580 - kFrameExtraWidth);
    EXPECT_EQ(clientHeight, 745 - kFrameExtraHeight);
    EXPECT_NE(frame->oiSound, nullptr);
    EXPECT_NE(frame->owaSound, nullptr);
}

// Every piece of play state is dirtied first. Reset is then run twice, so the checks also cover a
// Reset that follows another Reset: still exactly two sprites, one thrower, and an empty map grid.
TEST_F(LevelResetTest, ResetTwiceLeavesOneThrowerTwoSpritesEmptyListsAndGrid) {
    StartGame();
    frame->enemies.push_back(EnemyAt(2, 5, kEnemyRight));
    frame->blocks.push_back(B_Creat(3, 1));
    map->In(7, 7, 2);
    frame->combo = 4;
    frame->menuCursor = 2;
    frame->playing = false;
    frame->gameOverScreen = true;
    frame->sprites[1].x = 62 + 32 * 8;
    frame->aimColumn = 8;

    frame->Reset();
    frame->Reset();

    ASSERT_EQ(frame->sprites.size(), 2u);
    for (const OBJ& sprite : frame->sprites) EXPECT_NE(sprite.vertexBuffer, nullptr);
    ASSERT_NE(frame->thrower, nullptr);
    // The target is back on column 4 (62 + 32 × 4 = 190). Its size follows the thrower's next
    // block, and it is drawn with alpha 0x70 over white.
    EXPECT_EQ(frame->sprites[1].x, 190.0f);
    EXPECT_EQ(frame->sprites[1].width, frame->thrower->nextBlock.width);
    EXPECT_EQ(frame->sprites[1].height, frame->thrower->nextBlock.height);
    EXPECT_EQ(frame->sprites[1].color, 0x70FFFFFFu);
    EXPECT_TRUE(frame->enemies.empty());
    EXPECT_TRUE(frame->blocks.empty());
    for (int32_t y = 0; y < kRows; ++y)
        for (int32_t x = 0; x < kColumns; ++x) EXPECT_EQ(map->Out(x, y), kCellEmpty) << x << "," << y;
    EXPECT_EQ(frame->combo, 0u);
    EXPECT_EQ(frame->menuCursor, 0);
    EXPECT_EQ(frame->aimColumn, 4u);
    EXPECT_TRUE(frame->playing);
    EXPECT_TRUE(frame->canThrow);
    EXPECT_FALSE(frame->gameOverScreen);
}

// Pressing 'A' only marks the clear as confirmed. The next Idle moves to level 2, with a quota of
// 200 + 50 × 2 = 300, and keeps the score of 1234.
TEST_F(LevelResetTest, ConfirmedClearStartsTheNextLevelWithTheScoreCarried) {
    StartGame();
    frame->score = 1234;
    frame->levelClear = true;
    frame->frameCount = 1;
    frame->MsgProc(frame->control.hWnd(), WM_KEYDOWN, 'A', 0);
    EXPECT_TRUE(frame->clearConfirmed);
    frame->Idle();
    EXPECT_EQ(frame->level, 2);
    EXPECT_EQ(frame->remaining, 300);
    EXPECT_EQ(frame->score, 1234u);
    EXPECT_FALSE(frame->levelClear);
    EXPECT_FALSE(frame->clearConfirmed);
    EXPECT_TRUE(frame->playing);
}

// Without a key, five Idle steps neither advance the level nor end the clear.
TEST_F(LevelResetTest, ClearWaitsForAKey) {
    StartGame();
    frame->levelClear = true;
    for (int i = 0; i < 5; ++i) frame->Idle();
    EXPECT_EQ(frame->level, 1);
    EXPECT_TRUE(frame->levelClear);
}

}  // namespace

namespace {

using NoDeviceTest = GameTest;

// A machine without working 3D: the frame is still built, play steps unseen, and a
// new level and the end of the frame hold up, with nothing drawn.
TEST_F(NoDeviceTest, TheFrameIsBuiltAndPlayStepsWithoutADevice) {
    // Devices are refused before the frame is built. The device and all three fonts are null, yet
    // the texture list still has its 22 slots.
    platform::headless::RefuseDevices(true);
    StartGame();
    ASSERT_EQ(frame->device, nullptr);
    EXPECT_EQ(frame->hudFont, nullptr);
    EXPECT_EQ(frame->comboFont, nullptr);
    EXPECT_EQ(frame->menuFont, nullptr);
    EXPECT_EQ(zelk::pTexture.size(), 22u) << "every texture keeps its number";
    for (const OBJ& sprite : frame->sprites) EXPECT_EQ(sprite.vertexBuffer, nullptr);

    frame->MsgProc(frame->control.hWnd(), WM_KEYDOWN, VK_SPACE, 0);
    ASSERT_TRUE(frame->thrower->throwing);
    frame->MsgProc(frame->control.hWnd(), WM_KEYUP, VK_SPACE, 0);
    bool blockFell = false;
    for (int step = 0; step < 600; ++step) {
        frame->Idle();
        // The case advances frameCount itself, wrapping from 30 back to 0. Over 600 steps the
        // value 0 therefore comes round every 31 steps.
        frame->frameCount = frame->frameCount >= 30 ? 0 : frame->frameCount + 1;
        for (const BLOCK& block : frame->blocks) {
            blockFell = true;
            EXPECT_EQ(block.vertexBuffer, nullptr);
        }
    }
    EXPECT_FALSE(frame->enemies.empty()) << "enemies come on without a device";
    EXPECT_TRUE(blockFell) << "the thrown block falls without a device";

    // Reset without a device still works out the level-2 quota of 300 and leaves the target's
    // vertex buffer null.
    ++frame->level;
    frame->Reset();
    EXPECT_EQ(frame->remaining, 300);
    EXPECT_EQ(frame->sprites[1].vertexBuffer, nullptr);
}

}  // namespace
