// The replay player's pace and its record: every recorded frame is played at every
// speed (fast forward waits less, it drops no step), and the game asking for what the
// record does not hold next marks the frame where the replay left it.
#include <gtest/gtest.h>

#include "shell/replay_player.h"

namespace {

using shell::Replay;
using shell::ReplayEvent;
using shell::ReplayPlayer;

// A replay of frames alone, each after one clock reading.
Replay Frames(uint32_t count) {
    Replay replay;
    for (uint32_t i = 0; i < count; ++i) {
        replay.events.push_back(ReplayEvent{ReplayEvent::Kind::Clock, 16 * i});
        replay.events.push_back(ReplayEvent{ReplayEvent::Kind::Frame});
    }
    replay.frames = count;
    return replay;
}

TEST(ReplayPlayer, EverySpeedPlaysEveryFrameAndWaitsItsShareOfTicks) {
    struct Case {
        int steps;  // from 1x
        double speed;
        int ticks;  // for 80 frames
    };
    for (const Case& c : {Case{-1, 0.5, 160}, Case{0, 1, 80}, Case{1, 2, 40}, Case{2, 4, 20}, Case{3, 8, 10},
                          Case{9, 8, 10}, Case{-9, 0.5, 160}}) {
        SCOPED_TRACE(c.steps);
        ReplayPlayer player(Frames(80), false);
        player.StepSpeed(c.steps);
        EXPECT_EQ(player.Speed(), c.speed);
        int ticks = 0;
        for (uint32_t i = 0; i < 80; ++i) {
            EXPECT_EQ(player.Clock(0), 16 * i);
            ticks += player.Presented();
        }
        EXPECT_EQ(player.Frame(), 80u);
        EXPECT_EQ(ticks, c.ticks);
        EXPECT_TRUE(player.Ended());
        EXPECT_FALSE(player.LeftRecordAt());
    }
}

TEST(ReplayPlayer, AReadingTheRecordDoesNotHoldNextMarksTheFrameWhereItWasLeft) {
    ReplayPlayer player(Frames(10), false);
    EXPECT_EQ(player.Clock(5), 0u);
    player.Presented();
    EXPECT_EQ(player.Calendar(77), 77) << "the record holds a clock reading here";
    EXPECT_EQ(player.LeftRecordAt(), 2u);
    EXPECT_TRUE(player.Ended());
    EXPECT_EQ(player.Clock(5), 5u) << "past the record the clock reads on";
}

TEST(ReplayPlayer, AViewerHoldsAtTheEndUntilItLeavesAndThenTheWindowCloses) {
    ReplayPlayer viewer(Frames(1), true);
    viewer.Clock(0);
    viewer.Presented();
    EXPECT_TRUE(viewer.Ended());
    EXPECT_TRUE(viewer.Holding());
    viewer.Leave();
    EXPECT_FALSE(viewer.Holding());
    ReplayPlayer runner(Frames(1), false);
    runner.Clock(0);
    runner.Presented();
    EXPECT_FALSE(runner.Holding()) << "a headless run goes on to close";
}

}  // namespace
