// The comforts as platform hooks: each acts on the window thread, changes the platform's
// options and overlay, and saves what the player changed in the settings file.
#include "shell/comforts.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <ctime>
#include <optional>
#include <string>
#include <vector>

#include "content/texts.h"
#include "game/screen_now.h"
#include "platform/core/hooks.h"
#include "platform/core/key_names.h"
#include "platform/core/options.h"
#include "platform/core/overlay.h"
#include "platform/core/pad_names.h"
#include "platform/core/window.h"
#include "platform/present/shown_picture.h"
#include "shell/platform_setup.h"
#include "shell/program_keys.h"
#include "shell/screenshot.h"

namespace shell {
namespace {

namespace options = platform::options;
namespace overlay = platform::overlay;

constexpr int kVolumeStep = 10;

std::vector<std::string> Lines(const char* text) {
    std::vector<std::string> lines;
    std::string line;
    for (const char* c = text; *c; ++c) {
        if (*c == '\n') {
            lines.push_back(line);
            line.clear();
        } else {
            line += *c;
        }
    }
    lines.push_back(line);
    return lines;
}

void ShowSound() {
    char line[64];
    if (options::Muted()) {
        std::snprintf(line, sizeof line, "%s", Say(Text::Muted));
    } else {
        std::snprintf(line, sizeof line, Say(Text::Volume), options::Volume(options::Channel::Music));
    }
    overlay::Show(overlay::Slot::Status, {line}, kStatusMs);
}

void ToggleMute(SettingsFile& settings) {
    const bool mute = !options::Muted();
    options::SetMute(mute);
    settings.Change([mute](Settings& s) { s.mute = mute; });
    ShowSound();
}

// Both volumes move by the step; a change of volume also ends a mute.
void StepVolume(SettingsFile& settings, int step) {
    const int music = std::clamp(options::Volume(options::Channel::Music) + step, 0, 100);
    const int effects = std::clamp(options::Volume(options::Channel::Effects) + step, 0, 100);
    options::SetVolume(options::Channel::Music, music);
    options::SetVolume(options::Channel::Effects, effects);
    options::SetMute(false);
    settings.Change([&](Settings& s) {
        s.musicVolume = music;
        s.effectsVolume = effects;
        s.mute = false;
    });
    ShowSound();
}

// A help line with the keys named before " / " (the game's keys, as in "Left, Right / d-pad: aim") each
// replaced by the key the player bound its action to; and when the player bound any of
// those actions to other controller buttons, the buttons named after " / " replaced by
// theirs (B, the program's own Escape, stays named where it was).
std::string WithBoundKeys(const std::string& line, const Settings& settings) {
    const size_t end = line.find(" / ");
    if (end == std::string::npos) return line;
    std::string named;
    std::vector<size_t> actions;
    for (size_t start = 0; start <= end;) {
        const size_t comma = std::min(line.find(", ", start), end);
        std::string name = line.substr(start, comma - start);
        const std::optional<WPARAM> vk = platform::KeyForName(name);
        for (size_t i = 0; i < kActions; ++i) {
            if (vk != kGameKeys[i]) continue;
            actions.push_back(i);
            if (settings.keys[i] != kGameKeys[i]) name = platform::NameOfKey(settings.keys[i]);
        }
        named += (start == 0 ? "" : ", ") + name;
        start = comma + 2;
    }
    const size_t colon = line.find(": ", end);
    const bool padBound = std::any_of(actions.begin(), actions.end(),
                                      [&](size_t i) { return settings.padButtons[i] != kDefaultPadButtons[i]; });
    if (!padBound || colon == std::string::npos) return named + line.substr(end);
    std::vector<std::string> names;
    std::string buttons;
    for (const size_t i : actions) {
        const std::string button = platform::NameOfPadButton(settings.padButtons[i]);
        if (std::find(names.begin(), names.end(), button) != names.end()) continue;
        buttons += (names.empty() ? "" : ", ") + button;
        names.push_back(button);
    }
    const std::string given = line.substr(end + 3, colon - end - 3);
    if (given.size() >= 3 && given.compare(given.size() - 3, 3, ", B") == 0) buttons += ", B";
    return named + " / " + buttons + line.substr(colon);
}

std::vector<std::string> HelpLines(const Settings& settings) {
    std::vector<std::string> lines;
    auto add = [&](Text text) {
        for (const std::string& line : Lines(Say(text))) lines.push_back(WithBoundKeys(line, settings));
    };
    switch (ScreenNow()) {
        case Screen::Opening: add(Text::HelpOpening); break;
        case Screen::Title: add(Text::HelpTitle); break;
        case Screen::Play: add(Text::HelpPlay); break;
        case Screen::Paused:
            add(Text::HelpMenu);
            add(Text::HelpResume);
            break;
        case Screen::GameOver:
            add(Text::HelpMenu);
            add(Text::HelpWatch);
            break;
        case Screen::Clear: add(Text::HelpClear); break;
        case Screen::None: break;
    }
    add(Text::HelpCommon);
    return lines;
}

// The help takes the place of the hint that points to it.
void ToggleHelp(const SettingsFile& settings) {
    overlay::Hide(overlay::Slot::Hint);
    if (overlay::Showing(overlay::Slot::Help)) {
        overlay::Hide(overlay::Slot::Help);
    } else {
        overlay::Show(overlay::Slot::Help, HelpLines(settings.Current()), 0);
    }
}

void Screenshot(HWND hwnd, const std::string& picturesFolder) {
    const auto picture = platform::LastShown(hwnd);
    if (!picture) {
        std::fprintf(stderr, "zubarino: no picture to save yet\n");
        return;
    }
    std::string why;
    const std::string path = SaveScreenshot(*picture, picturesFolder, std::time(nullptr), &why);
    if (path.empty()) {
        std::fprintf(stderr, "zubarino: screenshot not saved: %s\n", why.c_str());
    } else {
        std::printf("zubarino: screenshot saved to %s\n", path.c_str());
        std::fflush(stdout);
    }
}

// A held key repeats its press: the volume keys step again, the others act once per press
// (their repeats are still kept from the game).
bool KeyPressed(SettingsFile& settings, const std::string& picturesFolder, HWND hwnd, WPARAM vk, bool repeat) {
    switch (vk) {
        case VK_F12:
            if (!repeat) Screenshot(hwnd, picturesFolder);
            return true;
        case VK_F1:
            if (!repeat) ToggleHelp(settings);
            return true;
        case kMuteKey:
            if (!repeat) ToggleMute(settings);
            return true;
        case VK_ADD:
        case VK_OEM_PLUS: StepVolume(settings, kVolumeStep); return true;
        case VK_SUBTRACT:
        case VK_OEM_MINUS: StepVolume(settings, -kVolumeStep); return true;
        default: return false;
    }
}

// The hook runs as the focus loss is dispatched, after every key before it, so the
// focus loss can only pause.
void FocusLost(const SettingsFile& settings, HWND hwnd) {
    if (settings.Current().pauseOnFocusLoss) PauseRunningPlay(hwnd);
}

// The run goes on in what the player made of the window; the settings remember it,
// except what the command line chose for this run.
void DisplayChanged(SettingsFile& settings, const RunDisplay& run, const platform::hooks::DisplayChange& change) {
    const options::ClientSize game{change.gameClientWidth, change.gameClientHeight};
    const bool sized = !change.fullscreen && change.width > 0 && change.height > 0 &&
                       (game == options::kFrontEndClient || game == options::kPlayClient);
    const bool play = game == options::kPlayClient;
    options::Display display = options::GetDisplay();
    display.fullscreen = change.fullscreen;
    if (sized) (play ? display.playWindow : display.frontEndWindow) = options::ClientSize{change.width, change.height};
    options::SetDisplay(display);
    settings.Change([&](Settings& s) {
        if (!run.fullscreenGiven) s.fullscreen = change.fullscreen;
        if (sized && !run.sizeGiven) (play ? s.playWindow : s.frontEndWindow) = WindowSize{change.width, change.height};
    });
}

// The display is gone and the process ends at once after this: what is being written
// must be finished here, the one place for it.
void DisplayLost(SettingsFile& settings) {
    settings.Flush();
    std::fflush(stdout);
    std::fflush(stderr);
}

}  // namespace

void PauseRunningPlay(HWND hwnd) {
    if (ScreenNow() != Screen::Play) return;
    PostToGame(hwnd, WM_KEYDOWN, VK_ESCAPE, 1);
    PostToGame(hwnd, WM_KEYUP, VK_ESCAPE, 1 | (LPARAM{1} << 30) | (LPARAM{1} << 31));
}

void InstallComforts(SettingsFile& settings, std::string picturesFolder, const RunDisplay& run, KeyTaker first,
                     std::function<void()> alsoWrite) {
    platform::hooks::SetKeyHook([&settings, picturesFolder = std::move(picturesFolder), first = std::move(first)](
                                    HWND hwnd, WPARAM vk, bool repeat) {
        if (first && first(hwnd, vk, repeat)) return true;
        return KeyPressed(settings, picturesFolder, hwnd, vk, repeat);
    });
    platform::hooks::SetFocusLostHook([&settings](HWND hwnd) { FocusLost(settings, hwnd); });
    platform::hooks::SetDisplayHook([&settings, run](HWND, const platform::hooks::DisplayChange& change) {
        DisplayChanged(settings, run, change);
    });
    platform::hooks::SetDisplayLostHook([&settings, alsoWrite = std::move(alsoWrite)] {
        if (alsoWrite) alsoWrite();
        DisplayLost(settings);
    });
    if (!settings.Found() && !settings.path().empty()) {
        overlay::Show(overlay::Slot::Hint, {Say(Text::KeysHint)}, kHintMs);
    }
}

}  // namespace shell
