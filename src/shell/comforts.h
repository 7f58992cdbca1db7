// The player's comforts around the game: the keys the program handles before the game
// (F12 screenshot, M mute, + and - volume, F1 keys help), the pause when the window
// loses the focus in play, the display state and window sizes remembered in the
// settings, and the keys hint at the first start.
#pragma once

#include <functional>
#include <string>

#include "shell/settings_file.h"

namespace shell {

// How long the volume line and the first-start hint stay over the picture.
inline constexpr DWORD kStatusMs = 1500;
inline constexpr DWORD kHintMs = 5000;

// What the command line chose for the display of this run alone: the settings do not
// remember it.
struct RunDisplay {
    bool fullscreenGiven = false;  // --fullscreen or --windowed
    bool sizeGiven = false;        // --scale or --render-scale
};

// Pauses play as the player's Escape would pause it, and only while it runs: the Escape
// reaches the game ahead of every queued message (PostToGame), before another frame,
// so the screen seen now is the one it toggles; and a replay records it as a key.
void PauseRunningPlay(HWND hwnd);

// Sets the platform's hooks (after platform::Init) to act on settings, which must
// outlive the run, with F12 saving in picturesFolder (absolute; "" when there is none);
// shows the keys hint when no settings file was found.
// Keys go first to `first`, when given, and stop there when it takes them (returns true).
// When the display is lost, `alsoWrite`, when given, writes what else the run keeps
// before the settings are flushed and the process ends.
using KeyTaker = std::function<bool(HWND, WPARAM, bool repeat)>;
void InstallComforts(SettingsFile& settings, std::string picturesFolder, const RunDisplay& run = {},
                     KeyTaker first = {}, std::function<void()> alsoWrite = {});

}  // namespace shell
