// The run's replays: recording, the watch key and the viewer.
#include "shell/replays.h"

#include <cstdio>

#include "content/texts.h"
#include "frontend/controller.h"
#include "game/my_frame.h"
#include "game/play_watch.h"
#include "game/rules_fingerprint.h"
#include "game/screen_now.h"
#include "platform/core/input_tap.h"
#include "platform/core/overlay.h"
#include "platform/core/window.h"
#include "shell/replay_store.h"

namespace shell {
namespace {

namespace overlay = platform::overlay;

// The speed as the overlay says it: "x0.5", "x1", … "x8".
std::string SpeedText(double speed) {
    // Speeds below 1 all show as the one slower step. Others are cut to whole numbers, so 2.0
    // shows "x2".
    if (speed < 1) return "x0.5";
    char text[16];
    std::snprintf(text, sizeof text, "x%d", static_cast<int>(speed));
    return text;
}

}  // namespace

RunReplays::RunReplays(std::string folder, bool record, ScoreFile& scores, std::optional<int32_t> quota)
    : folder_(std::move(folder)), scores_(scores) {
    if (record && !folder_.empty()) {
        // A recorder exists only when recording is asked for and a folder is known. Its finished
        // replays reach Save, and each score the board keeps is forwarded to it.
        recorder_ = std::make_unique<ReplayRecorder>([this](const Replay& r, const Score& s) { Save(r, s); }, quota);
        SetPlayWatch(recorder_.get());
        scores_.OnKept([this](const Score& score) { recorder_->ScoreKept(score); });
    }
}

RunReplays::~RunReplays() {
    if (!recorder_) return;
    // Both registrations are undone, so neither the game nor the score file calls into the
    // recorder after it is destroyed.
    SetPlayWatch(nullptr);
    scores_.OnKept(nullptr);
}

void RunReplays::Save(const Replay& replay, const Score& score) {
    // The game is kept in memory before any writing, so the watch key can still show it when
    // serializing or writing fails.
    lastGame_ = replay;
    std::string why;
    const std::optional<std::string> bytes = ReplayBytes(replay, &why);
    // Whichever step fails fills why, and that is printed. Pruning runs only after a replay was
    // actually written.
    if (!bytes || WriteNewReplay(folder_, score, *bytes, &why).empty()) {
        std::fprintf(stderr, "zubarino: the replay is not kept: %s\n", why.c_str());
        return;
    }
    // The current table is passed so that replays of best scores survive pruning past the last 20
    // games.
    PruneReplays(folder_, scores_.Table());
}

bool RunReplays::KeyPressed(HWND hwnd, WPARAM vk, bool repeat) {
    if (player_) {
        switch (vk) {
            case VK_SPACE:
                // Held Space is ignored after the first press, so it does not flicker between
                // pause and play. The arrows step again on each repeat.
                if (!repeat) player_->TogglePause();
                break;
            case VK_LEFT: player_->StepSpeed(-1); break;
            case VK_RIGHT: player_->StepSpeed(1); break;
            case VK_ESCAPE: player_->Leave(); break;
            default: return false;  // the program's own keys (F12, F1, volume) still act
        }
        ShowProgress();
        return true;
    }
    if (vk != kWatchKey || ScreenNow() != Screen::GameOver) return false;
    // Repeats of the watch key are swallowed, so only the first press can request a watch.
    if (repeat) return true;
    // Recording is the one reason a game over has no replay: each game is kept in
    // memory as it ends, whether or not its file could be written.
    if (!recorder_ || !lastGame_) {
        overlay::Show(overlay::Slot::Status, {Say(Text::NoReplay)}, 1500);
        return true;
    }
    // The replay cannot play inside the running frame. The request is flagged and WM_CLOSE posted,
    // so the game's run loop returns and the caller picks the flag up through TakeWatchRequest.
    watchRequested_ = true;
    PostMessageA(hwnd, WM_CLOSE, 0, 0);
    return true;
}

void RunReplays::ShowProgress() {
    char line[128];
    if (player_->Ended()) {
        std::snprintf(line, sizeof line, Say(Text::ReplayEnded), player_->Frame());
    } else if (player_->Paused()) {
        std::snprintf(line, sizeof line, Say(Text::ReplayPaused), player_->Frame());
    } else {
        std::snprintf(line, sizeof line, Say(Text::ReplayPlaying), SpeedText(player_->Speed()).c_str(),
                      player_->Frame());
    }
    overlay::Show(overlay::Slot::Replay, {line, Say(Text::ReplayKeys)}, 0);
}

void RunReplays::FrameEnded(bool terminated) {
    if (recorder_) recorder_->RunEnded(terminated);
}

void RunReplays::DisplayLost() {
    // Only the game's own thread may finish its recording, between two of its calls.
    if (recorder_ && platform::input::TapHere() == recorder_.get()) recorder_->RunEnded(true);
}

// Returns the flag and clears it in one step, so one press yields one watch.
bool RunReplays::TakeWatchRequest() { return std::exchange(watchRequested_, false); }

std::string RunReplays::Find(const std::string& which, std::string* why) const {
    return FindReplay(which, folder_, scores_.Table(), why);
}

Watched RunReplays::Watch(const std::string& path) {
    std::string why;
    std::optional<Replay> replay = ReadReplay(path, RulesFingerprint(), &why);
    // A file ReadReplay refuses under this build's rules fingerprint is reported on stderr and
    // ends as Unreadable.
    if (!replay) {
        std::fprintf(stderr, "zubarino: %s: %s\n", path.c_str(), why.c_str());
        return Watched::Unreadable;
    }
    return Play(std::move(*replay));
}

// With no game in memory there is nothing to play, which ends as Left so the run goes on.
Watched RunReplays::WatchLastGame() { return lastGame_ ? Play(*lastGame_) : Watched::Left; }

Watched RunReplays::Play(Replay replay) {
    // A replay is watched, not played: nothing of it is recorded.
    SetPlayWatch(nullptr);
    // player lives on this stack only while RUN runs. player_ points to it for the key handler and
    // the overlay, and is cleared before player is destroyed. The frame is deleted only after the
    // front end is closed.
    ReplayPlayer player(std::move(replay), true);
    player_ = &player;
    auto* frame = new MyFrame();
    player.Start(*frame);
    player.OnFrame([this] { ShowProgress(); });
    ShowProgress();
    frame->RUN();
    CloseFrontEnd();
    delete frame;
    player_ = nullptr;
    if (const auto left = player.LeftRecordAt())
        std::fprintf(stderr, "zubarino: the replay left its record at frame %u\n", *left);
    overlay::Hide(overlay::Slot::Replay);
    // Recording resumes only after the viewer's frame is gone, so the next game played is recorded
    // again.
    if (recorder_) SetPlayWatch(recorder_.get());
    // Escape makes the player close its own frame, which counts as Left. Any other end of the
    // frame means the window was closed.
    return player.ClosedItself() ? Watched::Left : Watched::Closed;
}

}  // namespace shell
