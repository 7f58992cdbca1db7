// The play screen: where the counts stand, the combo text's colour, the pause dimming
// of the building alone, and the game-over menu.
#include "game_fixture.h"

namespace {

// Each channel is 200, so the pause dimming at 0x50 gives 200 × 80 / 255 = 62.7, which the test
// expects as 63 (0x3F).
constexpr uint32_t kBuilding = 0xC8C8C8;  // 200, 200, 200
// A colour unlike the building's, so a pixel of the target sprite can be told from the building
// behind it.
constexpr uint32_t kTarget = 0x3060F0;

class ScreenTest : public GameTest {
protected:
    // Every test starts with a game already begun; a test that needs its own pictures deletes the
    // frame, writes them, and calls StartGame again.
    void SetUp() override {
        GameTest::SetUp();
        StartGame();
    }
    // The brightest pixel (by red) within a rectangle.
    static uint32_t Reddest(const Surface& s, int left, int top, int right, int bottom) {
        // Only the red byte is compared, and only a strictly redder pixel replaces the best one,
        // so ties keep the first pixel in row order. The rectangle is half-open, and one with no
        // red at all gives 0.
        uint32_t best = 0;
        for (int y = top; y < bottom; ++y)
            for (int x = left; x < right; ++x)
                if ((s.At(x, y) >> 16 & 255) > (best >> 16 & 255)) best = s.At(x, y);
        // Alpha is masked off so expectations are plain 0xRRGGBB values.
        return best & 0xFFFFFF;
    }
};

// The two counts to show, with the lowest left edge each drawn number may have.
struct CountCase {
    uint32_t score;
    int32_t remaining;
    int scoreLeft;
    int remainingLeft;
};

class CountPositions : public ScreenTest, public ::testing::WithParamInterface<CountCase> {};

// The cases fit a right edge near x = 562 with 15 pixels per character. One digit starts at 547,
// five digits at 547 - 4 × 15 = 487, ten digits at 412, and "-3" at 532.
TEST_P(CountPositions, RightAlignedByFifteenPixelsPerByte) {
    const CountCase c = GetParam();
    frame->score = c.score;
    frame->remaining = c.remaining;
    const Surface& s = Render();
    // No picture exists in the scratch folder: the texts are all that is lit.
    const int scoreLeft = LeftmostLit(s, 300, 120, 580, 139);
    EXPECT_GE(scoreLeft, c.scoreLeft);
    // The 15-pixel tolerance is one character cell, since a glyph's first lit column may lie
    // inside its cell.
    EXPECT_LT(scoreLeft, c.scoreLeft + 15);
    const int remainingLeft = LeftmostLit(s, 300, 180, 580, 199);
    EXPECT_GE(remainingLeft, c.remainingLeft);
    EXPECT_LT(remainingLeft, c.remainingLeft + 15);
    // The score digits are drawn in 0xF00020.
    EXPECT_EQ(Reddest(s, 300, 120, 580, 139), 0xF00020u);
}

INSTANTIATE_TEST_SUITE_P(Counts, CountPositions,
                         ::testing::Values(CountCase{12345, 250, 487, 517}, CountCase{7, 5, 547, 547},
                                           CountCase{4294967295u, -3, 412, 532}));

// The labels sit in the 20-pixel bands just above their counts, with the remaining label starting
// 25 pixels to the right of the score label.
TEST_F(ScreenTest, LabelsStandAtTheirPlaces) {
    const Surface& s = Render();
    const int score = LeftmostLit(s, 300, 100, 580, 119);
    EXPECT_GE(score, 472);
    EXPECT_LT(score, 472 + 15);
    const int remaining = LeftmostLit(s, 300, 160, 580, 179);
    EXPECT_GE(remaining, 497);
    EXPECT_LT(remaining, 497 + 15);
}

struct ComboCase {
    uint32_t combo;
    uint32_t fullyCovered;  // the text's colour at alpha 0x80 over black
};

class ComboColour : public ScreenTest, public ::testing::WithParamInterface<ComboCase> {};

// The cases fit a green of 5 × combo kept to a byte. Combo 2 gives 10, which halves to 5. Combo 51
// gives 255, which halves to 128. Combo 52 gives 260, which wraps to 4 and halves to 2.
TEST_P(ComboColour, HalfTransparentRedWithGreenGrowingByFive) {
    frame->combo = GetParam().combo;
    const Surface& s = Render();
    // With no pictures, the background is black, so the reddest pixel is the text's colour blended
    // over black.
    EXPECT_EQ(Reddest(s, 150, 300, 580, 400), GetParam().fullyCovered);
    // The text lies within x 150 to 410 and y 300 to 340, and nothing is lit to its left or below
    // y = 400.
    EXPECT_GT(LitPixels(s, 150, 300, 410, 340), 100);
    EXPECT_EQ(LitPixels(s, 0, 290, 150, 420), 0);
    EXPECT_EQ(LitPixels(s, 0, 400, 580, 420), 0);
}

// 0x80FF0A00 over black: red 255 × 128 / 255 = 128, green 10 × 128 / 255 = 5.
INSTANTIATE_TEST_SUITE_P(Combos, ComboColour,
                         ::testing::Values(ComboCase{2, 0x800500}, ComboCase{52, 0x800200}, ComboCase{51, 0x808000}));

// With the combo left as the started game has it, the combo band stays dark.
TEST_F(ScreenTest, NoComboTextWithoutACombo) {
    const Surface& s = Render();
    EXPECT_EQ(LitPixels(s, 150, 300, 580, 400), 0);
}

TEST_F(ScreenTest, PauseDimsOnlyTheBuildingAndOnlyWhilePaused) {
    // The pictures are read when the game starts, so the frame is rebuilt after writing them.
    delete frame;
    WritePicture("gra/background/kouzi01.bmp", 580, 745, kBuilding);
    WritePicture("gra/target.bmp", 32, 32, kTarget);
    StartGame();
    // The point (20, 600) lies on the building away from the target. The point (200, 110) lies on
    // the 32 × 32 target picture.
    const auto building = [](const Surface& s) { return s.At(20, 600) & 0xFFFFFF; };
    const auto target = [](const Surface& s) { return s.At(200, 110) & 0xFFFFFF; };

    const Surface running = Render();
    EXPECT_EQ(building(running), kBuilding);
    EXPECT_EQ(target(running), kTarget);

    // Escape while playing pauses the game.
    frame->MsgProc(frame->control.hWnd(), WM_KEYDOWN, VK_ESCAPE, 0);
    ASSERT_FALSE(frame->playing);
    const Surface paused = Render();
    EXPECT_EQ(building(paused), 0x3F3F3Fu) << "200 × 0x50 / 255";
    EXPECT_EQ(target(paused), kTarget);
    // The sprite colour stays full white, so the dimming is not done through the sprite's colour
    // and leaves the target as it was.
    EXPECT_EQ(frame->sprites[0].color, 0xFFFFFFFFu);
    // A second paused frame is still 0x3F, so the dimming does not build up frame after frame.
    EXPECT_EQ(building(Render()), 0x3F3F3Fu);

    // A second Escape resumes the game, and the building is back to full light.
    frame->MsgProc(frame->control.hWnd(), WM_KEYDOWN, VK_ESCAPE, 0);
    EXPECT_EQ(building(Render()), kBuilding);
}

TEST_F(ScreenTest, GameOverMenuHasNoReturnAndShowsTitleInRed) {
    frame->playing = false;
    frame->gameOverScreen = true;
    frame->score = 321;
    // The cursor starts at item 0. After one frame on the game-over screen it is on item 1, since
    // RETURN is not offered there.
    ASSERT_EQ(frame->menuCursor, 0);
    const Surface& s = Render();
    EXPECT_EQ(frame->menuCursor, 1);
    EXPECT_EQ(LitPixels(s, 0, 322, 580, 352), 0) << "RETURN is not drawn";
    // Items stand 50 pixels apart from y = 322. The chosen second item is red and the third is
    // white.
    EXPECT_EQ(Reddest(s, 108, 372, 580, 402), 0xFF0000u);
    EXPECT_EQ(Reddest(s, 108, 422, 580, 452), 0xFFFFFFu);
    // The three digits of 321 at 15 pixels each end near x = 400, so their left edge lies from 355
    // to just under 370.
    const int scoreLeft = LeftmostLit(s, 200, 600, 580, 630);
    EXPECT_GE(scoreLeft, 400 - 45);
    EXPECT_LT(scoreLeft, 400 - 30);
    EXPECT_GT(LitPixels(s, 325, 550, 580, 580), 50) << "the word score";
    EXPECT_EQ(LitPixels(s, 400, 80, 580, 240), 0) << "no score panel";
}

// With the cursor on item 2, only the third item is red. The first item starts at x = 108, within
// one glyph.
TEST_F(ScreenTest, PauseMenuShowsTheChosenItemInRed) {
    frame->playing = false;
    frame->menuCursor = 2;
    const Surface& s = Render();
    EXPECT_EQ(Reddest(s, 108, 322, 580, 352), 0xFFFFFFu);
    EXPECT_EQ(Reddest(s, 108, 372, 580, 402), 0xFFFFFFu);
    EXPECT_EQ(Reddest(s, 108, 422, 580, 452), 0xFF0000u);
    EXPECT_LT(LeftmostLit(s, 0, 322, 580, 352), 108 + 15);
    EXPECT_GE(LeftmostLit(s, 0, 322, 580, 352), 108);
}

// While the game-over sequence runs, the whole 580 × 745 screen is dark, even with a score and a
// combo set.
TEST_F(ScreenTest, TheGameOverSequenceShowsNoText) {
    frame->playing = false;
    frame->gameOver = true;
    frame->score = 50;
    frame->combo = 3;
    EXPECT_EQ(LitPixels(Render(), 0, 0, 580, 745), 0);
}

// Counted in rendered frames from the one in which an enemy reaches the top right
// cell: that frame and the next show the building at full light, then it darkens by
// one level a frame; the 250th frame after the losing one shows the game-over picture
// and its menu, and no earlier frame shows a menu.
TEST_F(ScreenTest, TheGameOverPictureAndMenuComeTwoHundredFiftyFramesAfterTheLosingStep) {
    // A colour unlike the white building, so the switch to the game-over picture shows at the
    // sampled pixel.
    constexpr uint32_t kGameOverPicture = 0x2040A0;
    delete frame;
    // A white building makes each darkening step readable as a plain grey level.
    WritePicture("gra/background/kouzi01.bmp", 580, 745, 0xFFFFFF);
    WritePicture("gra/background/gameover.bmp", 580, 745, kGameOverPicture);
    StartGame();
    frame->frameCount = 1;
    // An enemy standing in cell (9, 0), the top right cell, makes the next step the losing one.
    frame->enemies.push_back(EnemyAt(9, 0, kEnemyStand));
    const auto building = [](const Surface& s) { return s.At(20, 600) & 0xFFFFFF; };
    const auto menuShown = [](const Surface& s) { return Reddest(s, 108, 372, 580, 402) == 0xFF0000u; };
    // Pixels of the menu's left part (where every item starts) other than the building.
    const auto menuPixels = [](const Surface& s, uint32_t buildingColour) {
        int n = 0;
        for (int y = 322; y < 452; ++y)
            for (int x = 108; x < 288; ++x) n += (s.At(x, y) & 0xFFFFFF) != buildingColour;
        return n;
    };

    // This first step is the losing one.
    frame->Idle();
    ASSERT_TRUE(frame->gameOver) << "the losing step";
    for (int after = 0; after < 250; ++after) {
        if (after > 0) frame->Idle();
        const Surface& s = Render();
        // For after = 0 and after = 1 the level is 255. Then it is 254, 253, and so on, down to
        // 256 - 249 = 7 on the last frame checked.
        const uint32_t g = after == 0 ? 255u : static_cast<uint32_t>(256 - after);
        const uint32_t grey = g << 16 | g << 8 | g;
        ASSERT_EQ(building(s), grey) << after << " frames after the losing one";
        ASSERT_EQ(menuPixels(s, grey), 0) << after << " frames after the losing one";
    }
    // The 250th step after the losing one brings the picture and the menu with its second item
    // chosen.
    frame->Idle();
    const Surface& s = Render();
    EXPECT_EQ(building(s), kGameOverPicture);
    EXPECT_TRUE(menuShown(s));
}

TEST_F(ScreenTest, LevelClearShowsTheLevelJustCleared) {
    frame->levelClear = true;
    frame->level = 3;
    frame->combo = 2;
    const Surface& s = Render();
    EXPECT_EQ(LitPixels(s, 400, 80, 580, 140) + LitPixels(s, 400, 180, 580, 240), 0)
        << "no counts while the clear picture shows";
    EXPECT_EQ(LitPixels(s, 150, 300, 580, 400), 0) << "no combo text";
    // The message row is y 149 to 178. Its text starts within one 30-pixel glyph of x = 108.
    const int left = LeftmostLit(s, 0, 149, 580, 179);
    EXPECT_GE(left, 108);
    EXPECT_LT(left, 108 + 30);
    // "Level 3 Clear!" is 14 characters of 30 pixels.
    EXPECT_EQ(LitPixels(s, 108 + 14 * 30, 149, 580, 179), 0);
    // The last two characters lie in x 468 to 527 and must be lit, so the text is no shorter than
    // 14 characters.
    EXPECT_GT(LitPixels(s, 108 + 12 * 30, 149, 108 + 14 * 30, 179), 10);
}

}  // namespace
