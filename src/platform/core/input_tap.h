// Where the program around the game hears, or supplies, what reaches the game's thread
// from outside: the messages its window procedures receive, its clock and calendar
// readings, and the end of each frame it presents. A recording notes them; a replay
// hands the game what was noted instead, while the player's own keys go only to the
// program's hooks. One tap, on the thread that sets it.
#pragma once

#include <cstdint>

#include "platform/core/window.h"

namespace platform::input {

class Tap {
public:
    virtual ~Tap() = default;
    // A message a window procedure receives on the tapped thread from outside the game
    // (not one the game sends itself from inside a procedure). Not called while the
    // tap supplies the messages.
    virtual void Delivering(const MSG&) {}
    // A reading of the clock (milliseconds) or of the calendar (seconds): returns what
    // the game reads.
    virtual DWORD Clock(DWORD now) { return now; }
    virtual int64_t Calendar(int64_t now) { return now; }
    // A frame was presented; returns the display ticks to wait before the next (1 keeps
    // the usual pace, 0 runs on, 2 takes twice as long).
    virtual int Presented() { return 1; }

    // Whether the game's messages come from the tap instead of the queue.
    virtual bool Supplies() const { return false; }
    // The next message, when the game's turn to receive one has come: PeekMessageA
    // returns it, and DispatchMessageA delivers it and every one that came with it.
    virtual bool NextMessage(MSG*) { return false; }
    // While true, PeekMessageA on the tapped thread keeps the game waiting, the window
    // alive and the program's hooks hearing keys (a paused replay).
    virtual bool Holding() { return false; }
};

// Taps the calling thread; nullptr removes the tap. Not owned.
void SetTap(Tap* tap);
// The tap when called on the tapped thread, else null.
Tap* TapHere();

}  // namespace platform::input
