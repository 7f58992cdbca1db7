// The thrower, stepped frame by frame. Its two cnt counters are
// function-static and shared by every thrower: each case first plays one whole throw
// (Finish), which leaves both at 0 whatever earlier cases in this process left behind.
#include <memory>
#include <set>

#include "field/block.h"
#include "field/throw.h"
#include "platform/core/crt.h"
#include "support/headless_fixture.h"

namespace {

using ThrowTest = HeadlessTest;

// Runs Idle until neither the animation nor the flight runs; returns the frames taken.
int RunOut(Throw& t) {
    for (int f = 1; f <= 400; ++f) {
        t.Idle();
        if (!t.throwing && !t.flying) return f;
    }
    return -1;
}

// Plays one whole throw: afterwards both counters stand at 0.
void Finish(Throw& t) {
    t.Block_ON(200);
    ASSERT_GT(RunOut(t), 0);
    t.blockReady = false;
}

// Makes the waiting next block one of the given kind, as the thrower itself would.
void SetNext(Throw& t, int32_t kind) {
    t.nextKind = kind;
    t.nextBlock = Creat(415, kind == 6 ? -22 : 42, 32, 32, 0.0f, 0.0f, kind);
    t.nextBlock.width = BlockWidth(kind);
    t.nextBlock.height = BlockHeight(kind);
}

void ExpectAtRest(const Throw& t) {
    EXPECT_GE(t.nextKind, 1);
    EXPECT_LE(t.nextKind, 6);
    EXPECT_EQ(t.nextBlock.x, 415.0f);
    EXPECT_EQ(t.nextBlock.y, t.nextKind == 6 ? -22.0f : 42.0f);
    EXPECT_EQ(t.nextBlock.y + static_cast<float>(t.nextBlock.height), 74.0f);
    EXPECT_EQ(t.nextBlock.width, BlockWidth(t.nextKind));
    EXPECT_EQ(t.nextBlock.height, BlockHeight(t.nextKind));
    EXPECT_EQ(t.nextBlock.code, t.nextKind);
    EXPECT_EQ(t.nextBlock.color, 0xFFFFFFFFu);
    EXPECT_EQ(t.nextBlock.tu, 0.0f);
    EXPECT_EQ(t.nextBlock.tv, 0.0f);
}

constexpr int32_t kArc[15] = {6, 5, 4, 3, 2, 1, 1, 0, -2, -3, -4, -5, -8, -11, -21};

}  // namespace

TEST_F(ThrowTest, ConstructorWaitsWithTheFigureAndTheNextBlockAtRest) {
    Throw t(nullptr);
    EXPECT_EQ(t.texture, nullptr);  // no gra/hito.bmp here
    EXPECT_EQ(t.device, nullptr);
    EXPECT_EQ(t.figure.x, 383.0f);
    EXPECT_EQ(t.figure.y, 42.0f);
    EXPECT_EQ(t.figure.width, 32);
    EXPECT_EQ(t.figure.height, 32);
    EXPECT_EQ(t.figure.color, 0xFFFFFFFFu);
    EXPECT_EQ(t.figure.z, 0.0f);
    EXPECT_EQ(t.figure.rhw, 1.0f);
    EXPECT_EQ(t.pose, 0);
    EXPECT_FALSE(t.throwing);
    EXPECT_FALSE(t.flying);
    EXPECT_FALSE(t.blockReady);
    for (int i = 0; i < 15; ++i) EXPECT_EQ(t.arcSteps[i], kArc[i]) << i;
    ExpectAtRest(t);
}

TEST_F(ThrowTest, ConstructorSeedsTheGeneratorFromTheClock) {
    Throw t(nullptr);
    crt::srand(static_cast<unsigned int>(crt::time(nullptr)));
    EXPECT_EQ(t.nextKind, crt::rand() % 6 + 1);
}

TEST_F(ThrowTest, ThrowAtX190WithKind1FrameByFrame) {
    Throw t(nullptr);
    Finish(t);
    SetNext(t, 1);
    t.Block_ON(190);
    EXPECT_TRUE(t.throwing);
    EXPECT_FALSE(t.blockReady);
    EXPECT_EQ(t.targetX, 190);

    for (int f = 1; f <= 10; ++f) {
        t.Idle();
        EXPECT_EQ(t.pose, 0);
        EXPECT_EQ(t.nextBlock.x, 415.0f);
        EXPECT_EQ(t.nextBlock.y, 42.0f);
    }
    t.Idle();  // frame 11: lift
    EXPECT_EQ(t.pose, 1);
    EXPECT_EQ(t.nextBlock.x, 383.0f);
    EXPECT_EQ(t.nextBlock.y, 10.0f);
    EXPECT_FALSE(t.flying);
    for (int f = 12; f <= 22; ++f) t.Idle();
    EXPECT_EQ(t.pose, 2);
    EXPECT_EQ(t.nextBlock.x, 383.0f);
    EXPECT_EQ(t.nextBlock.y, 10.0f);
    for (int f = 23; f <= 32; ++f) t.Idle();
    EXPECT_FALSE(t.flying);

    // Frames 33 to 47: put at (351, 10), then one flight step per frame.
    float y = 10.0f;
    const float expectY[15] = {4, -1, -5, -8, -10, -11, -12, -12, -10, -7, -3, 2, 10, 21, 42};
    for (int f = 33; f <= 47; ++f) {
        t.Idle();
        y -= static_cast<float>(kArc[f - 33]);
        EXPECT_TRUE(t.flying) << f;
        EXPECT_FALSE(t.blockReady) << f;
        EXPECT_EQ(t.nextBlock.x, 351.0f - 12.0625f * static_cast<float>(f - 32)) << f;
        EXPECT_EQ(t.nextBlock.y, expectY[f - 33]) << f;
        EXPECT_EQ(t.nextBlock.y, y) << f;
        EXPECT_EQ(t.pose, f < 44 ? 3 : 0) << f;
        EXPECT_EQ(t.throwing, f < 44) << f;
    }
    EXPECT_EQ(t.nextBlock.x, 351.0f - 181.0f + 0.0625f);  // 15 x 12.0625 = 180.9375

    t.Idle();  // frame 48: the 16th step only ends the flight
    EXPECT_FALSE(t.flying);
    EXPECT_FALSE(t.throwing);
    EXPECT_TRUE(t.blockReady);
    EXPECT_EQ(t.thrownKind, 1);
    ExpectAtRest(t);

    // Waiting: further frames change nothing.
    const float restY = t.nextBlock.y;
    for (int f = 49; f <= 80; ++f) t.Idle();
    EXPECT_EQ(t.pose, 0);
    EXPECT_EQ(t.nextBlock.y, restY);
    EXPECT_TRUE(t.blockReady);  // cleared by the rules step, not here
}

TEST_F(ThrowTest, AKind6FlightRunsFromMinus54ToMinus22) {
    Throw t(nullptr);
    Finish(t);
    SetNext(t, 6);
    t.Block_ON(63);
    for (int f = 1; f <= 11; ++f) t.Idle();
    EXPECT_EQ(t.nextBlock.y, -54.0f);
    for (int f = 12; f <= 47; ++f) t.Idle();
    EXPECT_TRUE(t.flying);
    EXPECT_EQ(t.nextBlock.y, -22.0f);
    EXPECT_EQ(t.nextBlock.x, 351.0f - 15.0f * 20.0f);  // (383 - 63) / 16 = 20
    t.Idle();
    EXPECT_TRUE(t.blockReady);
    EXPECT_EQ(t.thrownKind, 6);
}

TEST_F(ThrowTest, NextBlockAtRestTakesTheSizeOfItsKind) {
    Throw t(nullptr);
    ExpectAtRest(t);
    std::set<int32_t> seen = {t.nextKind};
    for (int n = 0; n < 200 && seen.size() < 6; ++n) {
        const int32_t next = t.nextKind;
        Finish(t);
        EXPECT_EQ(t.thrownKind, next);
        ExpectAtRest(t);
        seen.insert(t.nextKind);
    }
    EXPECT_EQ(seen.size(), 6u);
    const int32_t sizes[7][2] = {{0, 0}, {64, 32}, {64, 32}, {96, 32}, {32, 32}, {32, 32}, {32, 96}};
    for (int32_t k = 1; k <= 6; ++k) {
        EXPECT_EQ(BlockWidth(k), sizes[k][0]);
        EXPECT_EQ(BlockHeight(k), sizes[k][1]);
    }
}

TEST_F(ThrowTest, End215TimesSinksTheFigureTo902AndStops) {
    Throw t(nullptr);
    const OBJ block = t.nextBlock;
    for (int i = 1; i <= 214; ++i) t.End();
    EXPECT_EQ(t.figure.y, 898.0f);
    t.End();
    EXPECT_EQ(t.figure.y, 902.0f);
    for (int i = 0; i < 10; ++i) t.End();
    EXPECT_EQ(t.figure.y, 902.0f);
    EXPECT_EQ(t.figure.x, 383.0f);
    EXPECT_EQ(t.nextBlock.x, block.x);  // only the figure moves
    EXPECT_EQ(t.nextBlock.y, block.y);
}

// A level that ends during a throw leaves both counters where they stood; the next
// thrower counts on from there.
TEST_F(ThrowTest, AThrowerAfterABrokenOffThrowContinuesFromTheCounters) {
    {
        Throw first(nullptr);
        Finish(first);
        SetNext(first, 1);
        first.Block_ON(190);
        for (int f = 1; f <= 35; ++f) first.Idle();  // pose 3 at 33, flight steps 0, 1, 2
        EXPECT_EQ(first.pose, 3);
        EXPECT_EQ(first.nextBlock.y, -5.0f);
    }  // Idle's cnt stands at 35, BlockMove's at 3

    Throw t(nullptr);
    EXPECT_EQ(t.pose, 0);
    EXPECT_FALSE(t.throwing);
    EXPECT_FALSE(t.flying);
    SetNext(t, 1);
    t.Block_ON(190);
    for (int f = 1; f <= 8; ++f) t.Idle();
    EXPECT_EQ(t.pose, 0);
    t.Idle();  // frame 9: Idle's cnt reaches 44
    EXPECT_EQ(t.pose, 1);
    for (int f = 10; f <= 20; ++f) t.Idle();
    EXPECT_EQ(t.pose, 2);
    for (int f = 21; f <= 30; ++f) t.Idle();
    EXPECT_FALSE(t.flying);
    t.Idle();  // frame 31: pose 3; the flight starts at entry 3
    EXPECT_EQ(t.pose, 3);
    EXPECT_TRUE(t.flying);
    EXPECT_EQ(t.nextBlock.y, 10.0f - 3.0f);
    float y = 7.0f;
    for (int f = 32; f <= 42; ++f) {  // entries 4..14
        t.Idle();
        y -= static_cast<float>(kArc[f - 28]);
        EXPECT_EQ(t.nextBlock.y, y) << f;
        EXPECT_TRUE(t.flying);
    }
    EXPECT_EQ(t.nextBlock.y, 57.0f);
    EXPECT_EQ(t.nextBlock.x, 351.0f - 12.0f * 12.0625f);
    EXPECT_EQ(t.pose, 0);  // frame 42: Idle's cnt reached 77
    EXPECT_FALSE(t.throwing);
    EXPECT_FALSE(t.blockReady);
    t.Idle();  // frame 43: entries used up, the flight ends
    EXPECT_FALSE(t.flying);
    EXPECT_TRUE(t.blockReady);
    EXPECT_EQ(t.thrownKind, 1);

    // Both counters are back at 0: the next throw has the usual timing.
    t.Block_ON(190);
    for (int f = 1; f <= 10; ++f) t.Idle();
    EXPECT_EQ(t.pose, 0);
    t.Idle();
    EXPECT_EQ(t.pose, 1);
    EXPECT_EQ(RunOut(t), 48 - 11);
}

// A flight broken off at its last entry: the next flight takes one step and ends, and
// the new thrower's animation is still running when the block is ready.
TEST_F(ThrowTest, AFlightBrokenOffAtItsLastEntryEndsAfterOneMoreStep) {
    {
        Throw first(nullptr);
        Finish(first);
        first.Block_ON(190);
        for (int f = 1; f <= 33 + 14; ++f) first.Idle();  // 15 steps: BlockMove's cnt 15
        EXPECT_TRUE(first.flying);
        EXPECT_FALSE(first.throwing);  // pose 0 came at 44; Idle's cnt is 0 again
    }
    Throw t(nullptr);
    SetNext(t, 2);
    t.Block_ON(190);
    for (int f = 1; f <= 33; ++f) t.Idle();  // usual poses: cnt of Idle was reset
    EXPECT_EQ(t.pose, 3);
    EXPECT_FALSE(t.flying);  // frame 33 started the flight and ended it without a move
    EXPECT_TRUE(t.blockReady);
    EXPECT_EQ(t.thrownKind, 2);
    EXPECT_TRUE(t.throwing);
    EXPECT_EQ(RunOut(t), 11);  // the animation finishes at 44
}
