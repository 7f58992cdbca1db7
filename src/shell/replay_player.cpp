// The replay player: the recorded inputs in their order, checked and paced.
#include "shell/replay_player.h"

#include <algorithm>

#include "frontend/controller.h"
#include "game/carry.h"
#include "game/my_frame.h"
#include "game/state_checksum.h"
#include "platform/core/crt.h"
#include "shell/replay_quota.h"

namespace shell {

// replay_ is declared before next_, so it is moved in first and next_ then reads the events the
// player owns, not the argument.
ReplayPlayer::ReplayPlayer(Replay replay, bool holdAtEnd)
    : replay_(std::move(replay)), next_(replay_.events), holdAtEnd_(holdAtEnd) {}

ReplayPlayer::~ReplayPlayer() {
    // game_ is set only by Start, so the tap is cleared only for a player that installed it.
    if (game_) platform::input::SetTap(nullptr);
}

void ReplayPlayer::Start(MyFrame& frame) {
    game_ = &frame;
    // The rand state is set before the carried state and play start, so every draw the game makes
    // from here follows the recorded sequence.
    crt::srand(replay_.randState);
    Carry(frame, replay_.start);
    platform::input::SetTap(this);
    StartPlayAtOnce(frame);
    // The recorded game started inside a running frame loop; this one's loop begins
    // after this, setting its frame count to 0, and its first reading sets it back.
    countPending_ = true;
}

void ReplayPlayer::TogglePause() { paused_ = !paused_; }

void ReplayPlayer::StepSpeed(int steps) {
    // For example, speed_ 4 stepped by +1 stays at 4. credit_ is reset so pacing at the new speed
    // starts from nothing.
    const int index = std::clamp(static_cast<int>(speed_) + steps, 0, static_cast<int>(kReplaySpeeds.size()) - 1);
    speed_ = static_cast<size_t>(index);
    credit_ = 0;
}

void ReplayPlayer::Leave() { leaving_ = true; }

std::optional<ReplayEvent> ReplayPlayer::Take(ReplayEvent::Kind kind) {
    // The end of the stream marks the replay ended without setting leftAt_; only a request of the
    // wrong kind counts as leaving the record.
    if (ended_) return std::nullopt;
    const ReplayEvent* next = next_.Peek();
    if (!next) {
        ended_ = true;
        return std::nullopt;
    }
    if (next->kind != kind) {
        LeaveRecord();
        return std::nullopt;
    }
    const ReplayEvent taken = *next;
    next_.Skip();
    return taken;
}

void ReplayPlayer::LeaveRecord() {
    // The wrong request comes during the frame after the last one presented, so that later frame
    // is the one named.
    leftAt_ = frame_ + 1;
    ended_ = true;
}

DWORD ReplayPlayer::Clock(DWORD now) {
    if (countPending_ && game_) {
        countPending_ = false;
        game_->frameCount = replay_.start.frameCount;
    }
    const std::optional<ReplayEvent> event = Take(ReplayEvent::Kind::Clock);
    // Once the record is over or left, the live reading passes through unchanged.
    return event ? static_cast<DWORD>(event->value) : now;
}

int64_t ReplayPlayer::Calendar(int64_t now) {
    const std::optional<ReplayEvent> event = Take(ReplayEvent::Kind::Calendar);
    return event ? static_cast<int64_t>(event->value) : now;
}

int ReplayPlayer::Presented() {
    if (ended_) return 1;
    if (!Take(ReplayEvent::Kind::Frame)) return 1;
    ++frame_;
    // The cap is applied before the checksum is compared, as the recorder does before it writes
    // one.
    if (game_) CapRemaining(*game_, replay_.quota);
    if (const ReplayEvent* next = next_.Peek(); next && next->kind == ReplayEvent::Kind::Checksum) {
        const uint64_t recorded = next->value;
        next_.Skip();
        // A checksum is recorded right after its Frame event, so a mismatch names this frame
        // itself.
        if (!game_ || recorded != StateChecksum(*game_)) {
            leftAt_ = frame_;
            ended_ = true;
        }
    }
    if (!next_.Peek()) ended_ = true;
    if (onFrame_) onFrame_();
    if (speed_ == 0) return 2;
    credit_ += 1;
    // One credit per frame: at speed index 3 (4) this returns 0 three times, then 1 on the fourth;
    // at index 1 (1) it returns 1 every frame.
    if (credit_ < kReplaySpeeds[speed_]) return 0;
    credit_ = 0;
    return 1;
}

bool ReplayPlayer::NextMessage(MSG* msg) {
    // closed_ keeps an ended run from sending WM_CLOSE twice, and clearing leaving_ makes one
    // Leave give one close.
    if (leaving_ || (ended_ && !holdAtEnd_ && !closed_)) {
        closed_ = true;
        leaving_ = false;
        *msg = MSG{game_->control.hWnd(), WM_CLOSE, 0, 0, 0, {0, 0}};
        return true;
    }
    const ReplayEvent* next = next_.Peek();
    if (!next) ended_ = true;
    // Anything but a Message next means no recorded message is due now.
    if (ended_ || next->kind != ReplayEvent::Kind::Message) return false;
    *msg = MSG{game_->control.hWnd(), next->message, static_cast<WPARAM>(next->wParam),
               static_cast<LPARAM>(next->lParam), 0, {0, 0}};
    next_.Skip();
    return true;
}

// Leaving overrides both a pause and holding at the end, so the close can go through.
bool ReplayPlayer::Holding() { return !leaving_ && (paused_ || (ended_ && holdAtEnd_)); }

}  // namespace shell
