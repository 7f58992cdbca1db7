// A seeded random stream of key presses for soak runs, and a last check that the game
// still answers a key.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <random>
#include <string>

#include "platform/core/win_types.h"
#include "screens.h"

class MyFrame;

namespace scenario {

// Presses Enter, Escape, Space, the arrows or A, holding each for a few frames, a press
// every 2 to 11 frames with now and then a quiet stretch of 300 to 1800 frames (so play
// runs long enough for the enemies to win). A press of a key already held repeats it.
// With the program's keys, one press in four is instead one of F1, F2, F11, F12, M, +
// and − (pressed and let go at once) or a loss of the window's focus. Over the last 600
// frames it stops, lets every key go and presses the one key that
// must change the screen that shows (Enter on the opening, Left or Right on the title,
// Escape in play and in the pause menu, Down or Up on the game-over menu, A on the clear
// picture), then checks ten frames later that it did.
class RandomKeys {
public:
    RandomKeys(uint32_t seed, int lastFrame, bool programKeys = false);

    // Before the pass that shows frame `frame`: posts the key events due.
    void BeforeFrame(int frame, const MyFrame& game);
    // After frame `frame` has shown: counts its screen and settles the last check.
    void Shown(int frame, const MyFrame& game);
    void CountRestart() { ++restarts_; }

    // Whether the last check was made and the game answered it.
    bool Responded() const { return responded_; }
    // One JSON line: frames per screen, key presses, restarts and the last check.
    std::string SummaryJson() const;

private:
    void Press(int frame, int key);
    void PressProgramKey();
    void StartCheck(int frame, const MyFrame& game);

    std::mt19937 random_;
    int probeFrom_;
    bool programKeys_;
    int nextPress_ = 1;
    std::array<int, 8> releaseAt_{};  // 0: not held
    std::array<uint64_t, kScreenCount> visits_{};
    uint64_t presses_ = 0;
    int restarts_ = 0;
    bool checked_ = false;
    bool responded_ = false;
    int checkAt_ = 0;
    Screen checkedScreen_ = Screen::Opening;
    std::function<bool(const MyFrame&)> answered_;
};

}  // namespace scenario
