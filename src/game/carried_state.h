// What one game of a run leaves to the next: the frame loop's counter, the counts the
// thrower, the fade and the keys of play keep between calls, and the time of the latest
// rules step. None of it is set again when play starts from the title, so a game is
// played again the same only from the same carried state. A fresh run's is the default.
#pragma once

#include <cstdint>
#include <string>

struct CarriedState {
    int32_t frameCount = 0;  // the frame loop's counter, 0 to 30
    int32_t poseCnt = 0;     // frames of the thrower's pose (Throw::PoseCnt), 0 or more
    int32_t arcCnt = 0;      // the flying block's step (Throw::ArcCnt), 0 to 15
    int32_t fadeStep = 0;    // the game-over fade's step (MyFrame::FadeStep), 0 to 249
    int32_t spaceHeld = 0;   // Space held since it last threw (MyFrame::SpaceHeld), 0 or 1
    uint32_t frameTime = 0;  // the clock at the latest rules step
    bool operator==(const CarriedState&) const = default;
};

// What no run can reach in state, as one line ("" when every value can be reached).
std::string Unreachable(const CarriedState& state);
