// The soak's random keys: presses, releases, repeats, quiet stretches, the counting of
// screens and the last check that a key still changes the game.
#include "random_keys.h"

#include <algorithm>

#include "frontend/controller.h"
#include "game/my_frame.h"
#include "platform/backend/headless.h"

namespace scenario {
namespace {

// The keys of the random stream. Press's key argument and the entries of releaseAt_ index this
// array, so its eight entries must stay in step with releaseAt_'s eight.
constexpr std::array<WPARAM, 8> kKeys = {VK_RETURN, VK_ESCAPE, VK_SPACE, VK_LEFT, VK_RIGHT, VK_UP, VK_DOWN, 'A'};
// The program's own keys; 0 stands for a loss of the window's focus.
constexpr std::array<WPARAM, 8> kProgramKeys = {VK_F1, VK_F2, VK_F11, VK_F12, 'M', VK_ADD, VK_SUBTRACT, 0};
// The stretch at the end of the run that is kept for the last check instead of random presses.
constexpr int kProbeFrames = 600;
// Frames between the check's press and its verdict in Shown.
constexpr int kCheckAfter = 10;

}  // namespace

// For example, lastFrame 5000 gives probeFrom_ 4400. A run of 600 frames or fewer has probeFrom_
// 1, so it starts checking at frame 1.
RandomKeys::RandomKeys(uint32_t seed, int lastFrame, bool programKeys)
    : random_(seed), probeFrom_(std::max(1, lastFrame - kProbeFrames)), programKeys_(programKeys) {}

void RandomKeys::PressProgramKey() {
    // One of the eight is drawn from the generator. A focus loss counts in presses_ like a key.
    const WPARAM key = kProgramKeys[random_() % kProgramKeys.size()];
    if (key == 0) {
        platform::headless::LoseFocus(platform::headless::MainWindow());
    } else {
        platform::headless::KeyDown(key);
        platform::headless::KeyUp(key);
    }
    ++presses_;
}

void RandomKeys::Press(int frame, int key) {
    // If the key is still held (its release frame is set), it is sent again as a repeat. This
    // neither moves its release frame nor counts a press.
    if (releaseAt_[key] != 0) {
        platform::headless::KeyDown(kKeys[key], true);
        return;
    }
    platform::headless::KeyDown(kKeys[key]);
    // The key is held for 1 to 20 frames. BeforeFrame lets it go on the first frame at or after
    // frame + 1 + r, where r is 0 to 19.
    releaseAt_[key] = frame + 1 + static_cast<int>(random_() % 20);
    ++presses_;
}

void RandomKeys::BeforeFrame(int frame, const MyFrame& game) {
    for (size_t key = 0; key < kKeys.size(); ++key) {
        // This releases the keys whose release frame has come. From probeFrom_ on, every held key
        // is let go whatever its release frame, so no random key is down during the check.
        if (releaseAt_[key] == 0 || (releaseAt_[key] > frame && frame < probeFrom_)) continue;
        platform::headless::KeyUp(kKeys[key]);
        releaseAt_[key] = 0;
    }
    if (frame < probeFrom_) {
        if (frame < nextPress_) return;
        // About one turn in 25 starts a quiet stretch of 300 to 1799 frames instead of a press.
        if (random_() % 100 < 4) {
            nextPress_ = frame + 300 + static_cast<int>(random_() % 1500);
            return;
        }
        if (programKeys_ && random_() % 4 == 0) {
            PressProgramKey();
        } else {
            Press(frame, static_cast<int>(random_() % kKeys.size()));
        }
        // The next press comes 2 to 11 frames later.
        nextPress_ = frame + 2 + static_cast<int>(random_() % 10);
        return;
    }
    // This runs on each frame until a check has begun, which sets answered_. On the game-over
    // fade, or on an opening still at 30 frames or fewer, StartCheck returns without pressing and
    // is tried again on the next frame.
    if (!checked_ && !answered_) StartCheck(frame, game);
}

// Presses the key that must change the screen now showing, when that screen takes one.
void RandomKeys::StartCheck(int frame, const MyFrame& game) {
    const Screen screen = ScreenOf(game);
    WPARAM key = 0;
    switch (screen) {
        case Screen::Opening:
            // It is too early on the opening: there is no press and no answered_, so BeforeFrame
            // retries later.
            if (FrontEndRecord().frame <= 30) return;
            key = VK_RETURN;
            answered_ = [](const MyFrame& f) { return !f.frontEnd || FrontEndRecord().phase != 0; };
            break;
        case Screen::Title: {
            const int choice = FrontEndRecord().choice;
            // This moves the title choice away from where it stands: right from choice 0, left
            // from any other.
            key = choice == 0 ? VK_RIGHT : VK_LEFT;
            answered_ = [choice](const MyFrame&) { return FrontEndRecord().choice != choice; };
            break;
        }
        case Screen::Play:
            key = VK_ESCAPE;
            answered_ = [](const MyFrame& f) { return !f.playing; };
            break;
        case Screen::Pause:
            key = VK_ESCAPE;
            answered_ = [](const MyFrame& f) { return f.playing; };
            break;
        case Screen::GameOverFade:
            return;
        case Screen::GameOverMenu: {
            const int32_t cursor = game.menuCursor;
            // Up from cursor 2, down from any other. The check passes once the cursor differs.
            key = cursor == 2 ? VK_UP : VK_DOWN;
            answered_ = [cursor](const MyFrame& f) { return f.menuCursor != cursor; };
            break;
        }
        case Screen::Clear:
            key = 'A';
            answered_ = [](const MyFrame& f) { return f.clearConfirmed || !f.levelClear; };
            break;
    }
    platform::headless::KeyDown(key);
    platform::headless::KeyUp(key);
    checkedScreen_ = screen;
    // Shown reads the verdict on the first shown frame at or after frame + 10.
    checkAt_ = frame + kCheckAfter;
}

void RandomKeys::Shown(int frame, const MyFrame& game) {
    // Every shown frame is counted under its screen. The enum's values index visits_, so
    // kScreenCount must match the enum.
    ++visits_[static_cast<size_t>(ScreenOf(game))];
    // The check is judged once, on the first shown frame at or past checkAt_. A run that ends
    // before then leaves checked_ false and Responded() false.
    if (answered_ && !checked_ && frame >= checkAt_) {
        responded_ = answered_(game);
        checked_ = true;
    }
}

std::string RandomKeys::SummaryJson() const {
    std::string json = "{\"visits\":{";
    for (int s = 0; s < kScreenCount; ++s) {
        if (s > 0) json += ',';
        json += std::string("\"") + ScreenName(static_cast<Screen>(s)) + "\":" + std::to_string(visits_[s]);
    }
    json += "},\"presses\":" + std::to_string(presses_) + ",\"restarts\":" + std::to_string(restarts_);
    // This is "none" when no check was judged, for example when the run ended during the game-over
    // fade.
    json += std::string(",\"checked\":\"") + (checked_ ? ScreenName(checkedScreen_) : "none") + "\"";
    json += std::string(",\"responds\":") + (responded_ ? "true" : "false") + "}";
    return json;
}

}  // namespace scenario
