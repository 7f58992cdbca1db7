// Records each game as a replay: from the moment play starts (PlayStarting) it taps the
// game's thread, noting every message from outside, every clock and calendar reading and
// every frame, with a state checksum every 60 frames, and hands the replay on when the
// game ends: at the game-over screen, back at the title, or when the run ends (quit,
// closed window, SIGTERM).
#pragma once

#include <functional>

#include "game/play_watch.h"
#include "platform/core/input_tap.h"
#include "shell/replay_file.h"
#include "shell/scores.h"

namespace shell {

inline constexpr uint32_t kChecksumEvery = 60;

class ReplayRecorder : public PlayWatch, public platform::input::Tap {
public:
    // Where a finished replay goes, with the score it ended on (when: the time the score
    // board kept, or the end's).
    using Save = std::function<void(const Replay&, const Score&)>;
    // quota: for tests, the enemies left in a level never exceed it (kept in the replay).
    explicit ReplayRecorder(Save save, std::optional<int32_t> quota = std::nullopt);
    ~ReplayRecorder() override;
    ReplayRecorder(const ReplayRecorder&) = delete;
    ReplayRecorder& operator=(const ReplayRecorder&) = delete;

    void PlayStarting(MyFrame& frame) override;
    // The score board kept this score (the game-over screen is coming).
    void ScoreKept(const Score& score);
    // The run ends while a game is recorded: saves it, ended by SIGTERM, by the window's
    // closing (a WM_CLOSE reached the game) or else by a quit. Nothing otherwise.
    void RunEnded(bool terminated);
    bool Recording() const { return frame_ != nullptr; }
    // The frames of the game recorded so far.
    uint32_t Frames() const { return replay_.frames; }

    void Delivering(const MSG& msg) override;
    DWORD Clock(DWORD now) override;
    int64_t Calendar(int64_t now) override;
    int Presented() override;

private:
    // Whether the game has gone back to the title: the replay ends there, before the
    // front end's first message or reading.
    bool LeftPlay();
    void Finish(ReplayEnd end);

    Save save_;
    std::optional<int32_t> quota_;
    MyFrame* frame_ = nullptr;
    Replay replay_;
    std::optional<Score> kept_;
    bool closed_ = false;
};

}  // namespace shell
