// Plays a replay into the game: from play's start it taps the game's thread and hands
// the game the recorded messages, clock and calendar readings in their order, checks
// the state at every recorded checksum, and paces the frames at the chosen speed. The
// game asking for anything out of the record's order, or a checksum that differs, marks
// the frame where the replay left its record.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>

#include "platform/core/input_tap.h"
#include "shell/replay_file.h"

class MyFrame;

namespace shell {

// The speeds, in frames shown per display tick, slowest first.
inline constexpr std::array<double, 5> kReplaySpeeds = {0.5, 1, 2, 4, 8};

class ReplayPlayer : public platform::input::Tap {
public:
    // holdAtEnd: after the last frame (or leaving the record) the game waits, as a viewer
    // wants; otherwise its window is closed, which ends the run.
    ReplayPlayer(Replay replay, bool holdAtEnd);
    ~ReplayPlayer() override;
    ReplayPlayer(const ReplayPlayer&) = delete;
    ReplayPlayer& operator=(const ReplayPlayer&) = delete;

    // On the game's thread, with the frame made: sets the rand state and the carried
    // state the game started from, taps the thread and starts play without the front end.
    // The frame's loop is then run (RUN).
    void Start(MyFrame& frame);

    // The viewer's controls: pause, the speed one step up or down (speed index into
    // kReplaySpeeds), and leaving (the game's window is closed).
    void TogglePause();
    void StepSpeed(int steps);
    void Leave();
    // Called after each frame played (the viewer's overlay).
    void OnFrame(std::function<void()> callback) { onFrame_ = std::move(callback); }
    double Speed() const { return kReplaySpeeds[speed_]; }
    bool Paused() const { return paused_; }

    uint32_t Frame() const { return frame_; }
    // The whole record has been played (or the replay left it).
    bool Ended() const { return ended_; }
    // The player closed the game's window itself (the viewer left, or a run that does
    // not hold ended); otherwise the window was closed from outside.
    bool ClosedItself() const { return closed_; }
    // The first frame at which the game left the record, if it did.
    std::optional<uint32_t> LeftRecordAt() const { return leftAt_; }
    const Replay& replay() const { return replay_; }

    DWORD Clock(DWORD now) override;
    int64_t Calendar(int64_t now) override;
    int Presented() override;
    bool Supplies() const override { return true; }
    bool NextMessage(MSG* msg) override;
    bool Holding() override;

private:
    // The next event when it is of this kind (taken), else nothing (the record is left).
    std::optional<ReplayEvent> Take(ReplayEvent::Kind kind);
    void LeaveRecord();

    Replay replay_;
    ReplayEventReader next_;  // the next event of the record
    MyFrame* game_ = nullptr;
    uint32_t frame_ = 0;
    size_t speed_ = 1;
    double credit_ = 0;
    bool paused_ = false;
    bool holdAtEnd_;
    bool ended_ = false;
    bool leaving_ = false;
    bool closed_ = false;
    bool countPending_ = false;  // the frame count is set at the loop's first reading
    std::optional<uint32_t> leftAt_;
    std::function<void()> onFrame_;
};

}  // namespace shell
