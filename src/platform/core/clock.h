// The one clock of the process: timeGetTime, Sleep and every wait use it.
//
// Real mode: a steady monotonic clock and real sleeps.
// Virtual mode: deterministic discrete-event time. The threads the layer knows (the
// one that switched the mode on, those made by CreateThread, and any other thread
// that sleeps) run one at a time; when the running one sleeps, the next ready thread
// runs, or, when none is ready, time jumps to the earliest wake-up. Runs are
// bit-reproducible and take far less than real time.
#pragma once

#include <cstdint>
#include <functional>

#include "platform/core/win_types.h"

DWORD timeGetTime();
void Sleep(DWORD milliseconds);

namespace platform::clock {

void UseReal();
// Starts virtual time at startMs; the calling thread becomes the running thread.
void UseVirtual(uint64_t startMs = 0);
bool IsVirtual();

// Milliseconds (64-bit) and microseconds on the current clock.
uint64_t NowMs();
uint64_t NowUs();

// Blocks until the clock reaches the given time.
void SleepUntilUs(uint64_t us);
void SleepUntilMs(uint64_t ms);

// Blocks until the next tick of a steady 60 Hz display. Virtual: tick n falls at
// floor(n * 1000 / 60) ms after the start. Real: a drift-free limiter (tick n at
// n * 1000 / 60 ms after its start) that sleeps until the tick's absolute time on the
// monotonic clock, never spinning, and starts over after a long stall.
void WaitForFrameTick();

// In virtual mode: registers a thread that will run later (called by the creator, so
// the order of running is fixed), and the new thread's first and last calls.
void ThreadCreated(uint64_t threadId);
void ThreadStart(uint64_t threadId);
void ThreadExit();

// In virtual mode: lets other threads run while the caller blocks on something
// outside the clock (joining a thread, say). No effect in real mode.
class BlockingSection {
public:
    BlockingSection();
    ~BlockingSection();
    BlockingSection(const BlockingSection&) = delete;
    BlockingSection& operator=(const BlockingSection&) = delete;

private:
    bool held_;
};

// Called with the old and new time (microseconds) each time virtual time moves on,
// before any thread runs at the new time. One hook; nullptr removes it.
void SetAdvanceHook(std::function<void(uint64_t fromUs, uint64_t toUs)> hook);

}  // namespace platform::clock
