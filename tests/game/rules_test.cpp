// The rules step: spawning, the enemy animation, hits with combo and score, the
// quota, game over, the fade and the next level.
#include <ostream>
#include <string>

#include "field/map.h"
#include "game_fixture.h"
#include "platform/core/clock.h"
#include "platform/core/crt.h"

namespace {

// Each case starts from a freshly started game and drives the rules by calling frame->gamemain()
// once per step, or Idle() for the fade. Enemies and blocks are pushed straight into the frame's
// lists, so a case sets only the state it needs.
class RulesTest : public GameTest {
protected:
    // The base set-up runs first, then StartGame. The frame count and seed are set after both, so
    // they are the values the first step of every case begins with.
    void SetUp() override {
        GameTest::SetUp();
        StartGame();
        // A frame count and seed under which no enemy spawns in the steps of a case
        // (the spawn test sets its own).
        frame->frameCount = 1;
        crt::srand(1);
    }
    // Appends to the end of the list, so the order of AddEnemy calls is the order in which the
    // checks later walk the enemies.
    void AddEnemy(Enemy e) { frame->enemies.push_back(e); }
    // A falling block of the kind whose top lies at the given pixel row.
    BLOCK FallingBlock(int32_t column, int32_t kind, float y) {
        BLOCK b = B_Creat(column, kind);
        map->In(column, 0, kCellEmpty);
        b.y = y;
        // The row comes from the top pixel by integer division. With y = kGridTop + 8 * kCellSize,
        // as HitBox uses, the block is in row 8; a y a few pixels into a cell still gives that
        // cell's row.
        b.row = (static_cast<int32_t>(y) - kGridTop) / kCellSize;
        return b;
    }
};

TEST_F(RulesTest, AnEnemySpawnsWheneverTheFrameCountIsZero) {
    // Several seeds show that the spawn at frame count 0 does not depend on the random numbers.
    // The enemies are cleared and the count set to 0 before each step, so every seed starts alike.
    for (unsigned seed : {1u, 2u, 3u, 99u}) {
        crt::srand(seed);
        frame->enemies.clear();
        frame->frameCount = 0;
        frame->gamemain();
        EXPECT_EQ(frame->enemies.size(), 1u) << "seed " << seed;
    }
}

TEST_F(RulesTest, NoSpawnAndNoRandomDrawWithThreeHundredEnemies) {
    // Three hundred dying enemies with code 5 keep the first step from spawning, even at frame
    // count 0. Then rand's first value after srand(77) is kept as a reference and the seed is
    // reset; after a second step the next rand must still be that value, which holds only if the
    // step drew no random number.
    for (int i = 0; i < 300; ++i) AddEnemy(EnemyAt(i % 10, 10, kEnemyDying));
    for (Enemy& e : frame->enemies) e.code = 5;
    frame->frameCount = 0;
    crt::srand(77);
    frame->gamemain();
    EXPECT_EQ(frame->enemies.size(), 300u);
    crt::srand(77);
    const int first = crt::rand();
    crt::srand(77);
    frame->gamemain();
    EXPECT_EQ(crt::rand(), first) << "rand was drawn with 300 enemies";
}

TEST_F(RulesTest, PicturesFlipAtFrameCountFifteenForLivingEnemiesOnly) {
    Enemy walking = EnemyAt(2, 10, kEnemyRight);
    walking.x += 5.0f;  // mid-cell: the step moves it without a new decision
    walking.code = 5;
    Enemy other = walking;
    other.code = 6;
    Enemy dying = EnemyAt(5, 10, kEnemyDying);
    dying.code = 9;
    AddEnemy(walking);
    AddEnemy(other);
    AddEnemy(dying);

    // At frame count 14 the living enemies keep their pictures while the dying one goes from 9 to
    // 10. At 15 the two living ones swap 5 and 6, so the flip toggles within a pair, and the dying
    // one goes on to 11.
    frame->frameCount = 14;
    frame->gamemain();
    auto it = frame->enemies.begin();
    EXPECT_EQ((it++)->code, 5);
    EXPECT_EQ((it++)->code, 6);
    EXPECT_EQ((it++)->code, 10);

    frame->frameCount = 15;
    frame->gamemain();
    it = frame->enemies.begin();
    EXPECT_EQ((it++)->code, 6);
    EXPECT_EQ((it++)->code, 5);
    EXPECT_EQ((it++)->code, 11) << "a dying enemy only counts on";
}

// One block kind's expected outcome in a single step: the number of enemies set dying, the score
// gained, and whether the block is still in the list afterwards.
struct BlockKindCase {
    int32_t kind;
    size_t hits;
    uint32_t score;
    bool blockRemains;
};

class BlockThroughEnemies : public RulesTest, public ::testing::WithParamInterface<BlockKindCase> {};

// Two standing enemies share column 3, 8 pixels apart, and the block starts 10 pixels above the
// first. Kind 4 must kill one, score 1 and leave no block. Kinds 5 and 1 kill both, scoring 1 + 3
// = 4 by the combo series, and stay in the list still falling.
TEST_P(BlockThroughEnemies, KindFourStopsAtItsFirstEnemyAndVanishesKindFiveFallsOn) {
    const BlockKindCase c = GetParam();
    Enemy first = EnemyAt(3, 8, kEnemyStand);
    Enemy second = first;
    second.x += 8.0f;
    AddEnemy(first);
    AddEnemy(second);
    frame->blocks.push_back(FallingBlock(3, c.kind, first.y - 10.0f));

    frame->gamemain();

    size_t dying = 0;
    for (const Enemy& e : frame->enemies) dying += e.state == kEnemyDying;
    EXPECT_EQ(dying, c.hits);
    EXPECT_EQ(frame->score, c.score);
    EXPECT_EQ(frame->combo, static_cast<uint32_t>(c.hits));
    ASSERT_EQ(frame->blocks.size(), c.blockRemains ? 1u : 0u);
    if (c.blockRemains) {
        EXPECT_EQ(frame->blocks.front().falling, 1);
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, BlockThroughEnemies,
                         ::testing::Values(BlockKindCase{4, 1, 1, false}, BlockKindCase{5, 2, 4, true},
                                           BlockKindCase{1, 2, 4, true}));

// Where the enemy stands against the block after its step, and whether that position must count as
// a hit; name labels the case.
struct HitBoxCase {
    const char* name;
    float dx;  // the enemy's top left relative to the block's, when the hits are scored
    float dy;
    bool hit;
};

// gtest calls this PrintTo when it prints a parameter, so a failing case shows its name instead of
// the struct's bytes.
void PrintTo(const HitBoxCase& c, std::ostream* os) { *os << c.name; }

class HitBox : public RulesTest, public ::testing::WithParamInterface<HitBoxCase> {};

// The enemy's box is 31 by 31 from its top left, the block's its own size (a kind-6
// block: 32 wide, 96 high); the boxes must overlap by a pixel on both axes.
TEST_P(HitBox, AnEnemyOnAnEdgeIsHitAndOnePixelOutsideIsNot) {
    const HitBoxCase c = GetParam();
    const BLOCK block = FallingBlock(4, 6, static_cast<float>(kGridTop + kCellSize * 8));
    ASSERT_EQ(block.width, 32.0f);
    ASSERT_EQ(block.height, 96.0f);
    frame->blocks.push_back(block);
    // Walking right, it steps one pixel before the hits are scored.
    Enemy e = EnemyAt(3, 7, kEnemyRight);
    // The enemy is placed one pixel left of the wanted spot because it walks right one pixel
    // before the hits are scored. The x check after the step confirms that it ended at dx.
    e.x = block.x + c.dx - 1.0f;
    e.y = block.y + c.dy;
    AddEnemy(e);

    frame->gamemain();

    ASSERT_EQ(frame->enemies.size(), 1u);
    EXPECT_EQ(frame->enemies.front().x, block.x + c.dx);
    EXPECT_EQ(frame->enemies.front().state == kEnemyDying, c.hit);
    EXPECT_EQ(frame->score, c.hit ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(Edges, HitBox,
                         ::testing::Values(HitBoxCase{"LeftOnEdge", -30, 0, true},
                                           HitBoxCase{"LeftOutside", -31, 0, false},
                                           HitBoxCase{"RightOnEdge", 31, 0, true},
                                           HitBoxCase{"RightOutside", 32, 0, false},
                                           HitBoxCase{"TopOnEdge", 0, -30, true},
                                           HitBoxCase{"TopOutside", 0, -31, false},
                                           HitBoxCase{"BottomOnEdge", 0, 95, true},
                                           HitBoxCase{"BottomOutside", 0, 96, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RulesTest, FiveQuickHitsAddOneThreeFourSixSeven) {
    // Five standing enemies share one cell, with a kind-5 block 4 pixels above them. In one step
    // it passes through all five, scoring 1 + 3 + 4 + 6 + 7 = 21 with the combo at 5.
    for (int i = 0; i < 5; ++i) AddEnemy(EnemyAt(6, 12, kEnemyStand));
    frame->blocks.push_back(FallingBlock(6, 5, frame->enemies.front().y - 4.0f));
    frame->gamemain();
    EXPECT_EQ(frame->combo, 5u);
    EXPECT_EQ(frame->score, 21u);
}

// lastHit goes into lastHitTime and previousStep into frameTime before the step; comboAfter is the
// combo expected from a starting combo of 3.
struct TimeoutCase {
    uint32_t lastHit;
    uint32_t previousStep;
    uint32_t comboAfter;
};

class ComboTimeout : public RulesTest, public ::testing::WithParamInterface<TimeoutCase> {};

TEST_P(ComboTimeout, EndsOnlyWhenMoreThanFifteenHundredMillisecondsHavePassed) {
    const TimeoutCase c = GetParam();
    frame->combo = 3;
    frame->lastHitTime = c.lastHit;
    frame->frameTime = c.previousStep;
    frame->gamemain();
    EXPECT_EQ(frame->combo, c.comboAfter);
}

// The expectations match unsigned 32-bit subtraction of lastHit from previousStep. 2500 − 1000 =
// 1500 keeps the combo and 1501 ends it. 0x100 − 0xFFFFFF00 wraps to 0x200, which is 512, and
// keeps it. 0xFFFFFF00 − 0x100 is 0xFFFFFE00 and ends it.
INSTANTIATE_TEST_SUITE_P(Differences, ComboTimeout,
                         ::testing::Values(TimeoutCase{1000, 2500, 3}, TimeoutCase{1000, 2501, 0},
                                           TimeoutCase{0xFFFFFF00u, 0x100u, 3},    // across the wrap
                                           TimeoutCase{0x100u, 0xFFFFFF00u, 0}));  // "earlier" is far

// Both times are set exactly 1500 ms before the clock reading, the boundary that still keeps a
// combo. The hit then scores 3 while the combo reads 2, and lastHitTime takes the reading made
// before the step.
TEST_F(RulesTest, AHitFifteenHundredMillisecondsLateKeepsTheComboAndScoresAtIt) {
    Sleep(2000);
    const DWORD now = timeGetTime();
    frame->combo = 2;
    frame->lastHitTime = now - 1500;
    frame->frameTime = now - 1500;
    AddEnemy(EnemyAt(4, 9, kEnemyStand));
    frame->blocks.push_back(FallingBlock(4, 5, frame->enemies.front().y));
    frame->gamemain();
    EXPECT_EQ(frame->combo, 2u);
    EXPECT_EQ(frame->score, 3u);
    EXPECT_EQ(frame->lastHitTime, now);
}

TEST_F(RulesTest, MeetingTheQuotaKillsTheRestWithoutPointsThenClears) {
    // A dying enemy at its last picture finishes in this step and brings remaining from 1 to 0.
    // The two standing enemies are then set dying with no score, and the level is not cleared
    // while they remain.
    frame->remaining = 1;
    Enemy last = EnemyAt(1, 15, kEnemyDying);
    last.code = kEnemyTexLast;
    AddEnemy(last);
    AddEnemy(EnemyAt(4, 19, kEnemyStand));
    AddEnemy(EnemyAt(7, 19, kEnemyStand));

    frame->gamemain();
    EXPECT_EQ(frame->remaining, 0);
    ASSERT_EQ(frame->enemies.size(), 2u);
    for (const Enemy& e : frame->enemies) EXPECT_EQ(e.state, kEnemyDying);
    EXPECT_FALSE(frame->levelClear);

    // The newer one dies first; the clear comes while the older one is still dying.
    frame->enemies.back().code = kEnemyTexLast;
    // Of the next two steps, the first removes the newer enemy and the second clears the level.
    // Score and combo stay 0 throughout, so kills made by meeting the quota earn nothing.
    frame->gamemain();
    EXPECT_EQ(frame->enemies.size(), 1u);
    frame->gamemain();
    EXPECT_TRUE(frame->levelClear);
    ASSERT_EQ(frame->enemies.size(), 1u);
    EXPECT_EQ(frame->enemies.front().state, kEnemyDying);
    EXPECT_EQ(frame->remaining, 0);
    EXPECT_EQ(frame->score, 0u);
    EXPECT_EQ(frame->combo, 0u);
}

TEST_F(RulesTest, AnEnemyInTheTopRightCellEndsTheGame) {
    // A standing enemy at column 9, row 0 sets gameOver and stops play within a single step.
    AddEnemy(EnemyAt(9, 0, kEnemyStand));
    frame->gamemain();
    EXPECT_TRUE(frame->gameOver);
    EXPECT_FALSE(frame->playing);
}

struct LandingCase {
    int32_t kind;
    bool gameOver;
};

class LandingInRowZero : public RulesTest, public ::testing::WithParamInterface<LandingCase> {};

TEST_P(LandingInRowZero, EndsTheGameUnlessTheBlockVanishes) {
    const LandingCase c = GetParam();
    // Columns 0 and 1 are filled with value 2 from row 1 down, so a block created in column 0
    // lands in row 0 at once. Kinds 4 and 5 must leave the list without ending the game; kinds 1
    // and 2 stay and end it.
    for (int32_t y = 1; y < kRows; ++y) {
        map->In(0, y, 2);
        map->In(1, y, 2);
    }
    frame->blocks.push_back(B_Creat(0, c.kind));
    frame->gamemain();
    EXPECT_EQ(frame->gameOver, c.gameOver);
    EXPECT_EQ(frame->playing, !c.gameOver);
    EXPECT_EQ(frame->blocks.size(), c.kind == 4 || c.kind == 5 ? 0u : 1u);
}

INSTANTIATE_TEST_SUITE_P(Kinds, LandingInRowZero,
                         ::testing::Values(LandingCase{1, true}, LandingCase{2, true}, LandingCase{4, false},
                                           LandingCase{5, false}));

TEST_F(RulesTest, TheFadeTakesTwoHundredFiftyStepsAndStartsOverNextTime) {
    // The fade runs twice with Reset between, so the second pass shows that the fade's count
    // begins again and does not carry on from the first game.
    for (int game = 0; game < 2; ++game) {
        frame->Reset();
        frame->playing = false;
        frame->gameOver = true;
        AddEnemy(EnemyAt(3, 3, kEnemyStand));
        for (int step = 1; step < 250; ++step) {
            frame->Idle();
            // The grey drops by one per Idle from 255 at step 1, so step 249 gives 7 (0xFF070707)
            // and game over still holds. The 250th Idle ends it: the game-over screen shows
            // picture 20 in white and the enemy list, kept through the whole fade, is emptied.
            const uint32_t g = static_cast<uint32_t>(256 - step);
            ASSERT_EQ(frame->sprites[0].color, 0xFF000000u | g << 16 | g << 8 | g) << "step " << step;
            ASSERT_TRUE(frame->gameOver);
        }
        EXPECT_FALSE(frame->playMusicOn);
        EXPECT_FALSE(frame->enemies.empty());
        frame->Idle();
        EXPECT_FALSE(frame->gameOver);
        EXPECT_TRUE(frame->gameOverScreen);
        EXPECT_EQ(frame->sprites[0].code, 20);
        EXPECT_EQ(frame->sprites[0].color, 0xFFFFFFFFu);
        EXPECT_TRUE(frame->enemies.empty());
    }
}

TEST_F(RulesTest, GameOverAndClearInOneStepFadeFirstThenAKeyStartsTheNextLevel) {
    // In the same step the last dying enemy meets the quota and a standing enemy in the top right
    // cell ends the game, so both flags are set together.
    frame->remaining = 1;
    Enemy last = EnemyAt(1, 15, kEnemyDying);
    last.code = kEnemyTexLast;
    AddEnemy(last);
    AddEnemy(EnemyAt(9, 0, kEnemyStand));
    frame->gamemain();
    EXPECT_TRUE(frame->gameOver);
    EXPECT_TRUE(frame->levelClear);

    // Space is held down through the whole fade. After 250 Idle steps the game-over screen is up,
    // with levelClear still set and the level unchanged; only the next Idle moves on to level 2
    // and play. The key-up at the end releases the key.
    frame->MsgProc(frame->control.hWnd(), WM_KEYDOWN, VK_SPACE, 0);
    for (int step = 0; step < 250; ++step) frame->Idle();
    EXPECT_TRUE(frame->gameOverScreen);
    EXPECT_TRUE(frame->levelClear);
    EXPECT_EQ(frame->level, 1);

    frame->Idle();
    EXPECT_EQ(frame->level, 2);
    EXPECT_FALSE(frame->gameOverScreen);
    EXPECT_TRUE(frame->playing);
    frame->MsgProc(frame->control.hWnd(), WM_KEYUP, VK_SPACE, 0);
}

TEST_F(RulesTest, AnArrivedBlockIsPlacedInTheAimingColumnAndTheTargetGoesBack) {
    // A kind-3 block is ready from the thrower while the aim is on column 6, whose target x is 62
    // + 32 * 6 = 254. After one step the block is in column 6, throwing is allowed again, and the
    // aim returns to column 4, where x = 62 + 32 * 4 = 190.
    frame->thrower->blockReady = true;
    frame->thrower->thrownKind = 3;
    frame->aimColumn = 6;
    frame->canThrow = false;
    frame->sprites[1].x = 62 + 32 * 6;
    frame->gamemain();
    ASSERT_EQ(frame->blocks.size(), 1u);
    EXPECT_EQ(frame->blocks.front().column, 6);
    EXPECT_EQ(frame->blocks.front().kind, 3);
    EXPECT_FALSE(frame->thrower->blockReady);
    EXPECT_TRUE(frame->canThrow);
    EXPECT_EQ(frame->aimColumn, 4u);
    EXPECT_EQ(frame->sprites[1].x, 190.0f);
}

}  // namespace
