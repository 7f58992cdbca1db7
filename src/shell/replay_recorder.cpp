// The replay recorder: a tap on the game's thread from play's start to the game's end.
#include "shell/replay_recorder.h"

#include <ctime>
#include <utility>

#include "game/carry.h"
#include "game/my_frame.h"
#include "game/rules_fingerprint.h"
#include "game/state_checksum.h"
#include "platform/core/crt.h"
#include "shell/replay_quota.h"

namespace shell {

// An absent quota is stored as -1 in each replay, meaning no cap.
ReplayRecorder::ReplayRecorder(Save save, std::optional<int32_t> quota) : save_(std::move(save)), quota_(quota) {}

ReplayRecorder::~ReplayRecorder() {
    if (frame_) platform::input::SetTap(nullptr);
}

// Every field is reset here, so one recorder can record the games of a run one after another.
void ReplayRecorder::PlayStarting(MyFrame& frame) {
    frame_ = &frame;
    kept_.reset();
    closed_ = false;
    replay_ = Replay{};
    replay_.gameVersion = ZUBARINO_VERSION;
    replay_.rules = RulesFingerprint();
    // The rand state is read before play draws from it; the player restores it with srand.
    replay_.randState = crt::RandState();
    replay_.startedAt = static_cast<int64_t>(std::time(nullptr));
    replay_.quota = quota_.value_or(-1);
    replay_.start = CarriedStateOf(frame);
    // A game that ends before its first frame ends as it started.
    replay_.score = frame.score;
    replay_.level = frame.level;
    platform::input::SetTap(this);
}

void ReplayRecorder::ScoreKept(const Score& score) {
    // A kept score counts only while a game is being recorded.
    if (frame_) kept_ = score;
}

void ReplayRecorder::RunEnded(bool terminated) {
    // Termination wins over a recorded WM_CLOSE, which wins over a plain quit.
    if (frame_) Finish(terminated ? ReplayEnd::Terminated : closed_ ? ReplayEnd::Closed : ReplayEnd::Quit);
}

bool ReplayRecorder::LeftPlay() {
    // Play's start still reads as the front end until its first frame.
    if (!frame_->frontEnd || replay_.frames == 0) return false;
    Finish(ReplayEnd::Quit);
    return true;
}

void ReplayRecorder::Delivering(const MSG& msg) {
    if (LeftPlay()) return;
    // Noting the close lets RunEnded report Closed rather than Quit.
    if (msg.message == WM_CLOSE) closed_ = true;
    replay_.events.push_back(ReplayEvent{ReplayEvent::Kind::Message, 0, msg.message, msg.wParam, msg.lParam});
}

DWORD ReplayRecorder::Clock(DWORD now) {
    if (LeftPlay()) return now;
    replay_.events.push_back(ReplayEvent{ReplayEvent::Kind::Clock, now});
    return now;
}

int64_t ReplayRecorder::Calendar(int64_t now) {
    if (LeftPlay()) return now;
    replay_.events.push_back(ReplayEvent{ReplayEvent::Kind::Calendar, static_cast<uint64_t>(now)});
    return now;
}

int ReplayRecorder::Presented() {
    // Capping before the checksum keeps the recorded state equal to what the player computes after
    // its own cap.
    CapRemaining(*frame_, replay_.quota);
    replay_.events.push_back(ReplayEvent{ReplayEvent::Kind::Frame});
    ++replay_.frames;
    replay_.score = frame_->score;
    replay_.level = frame_->level;
    if (replay_.frames % kChecksumEvery == 0)
        replay_.events.push_back(ReplayEvent{ReplayEvent::Kind::Checksum, StateChecksum(*frame_)});
    if (frame_->gameOverScreen) Finish(ReplayEnd::GameOver);
    return 1;
}

void ReplayRecorder::Finish(ReplayEnd end) {
    // The tap is removed and frame_ cleared first, so later RunEnded or ScoreKept calls do
    // nothing.
    platform::input::SetTap(nullptr);
    frame_ = nullptr;
    replay_.end = end;
    // Without a kept score, the last frame's score is paired with the time now.
    const Score score = kept_.value_or(Score{replay_.score, static_cast<int64_t>(std::time(nullptr))});
    // std::exchange hands the replay to save_ and leaves an empty one behind.
    save_(std::exchange(replay_, Replay{}), score);
}

}  // namespace shell
