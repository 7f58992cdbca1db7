// The comforts as platform hooks: each acts on the window thread, changes the platform's
// options and overlay, and saves what the player changed in the settings file.
#include "shell/comforts.h"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <string>
#include <vector>

#include "game/screen_now.h"
#include "game/texts.h"
#include "platform/core/hooks.h"
#include "platform/core/options.h"
#include "platform/core/overlay.h"
#include "platform/core/window.h"
#include "shell/platform_setup.h"
#include "shell/screenshot.h"

namespace shell {
namespace {

namespace options = platform::options;
namespace overlay = platform::overlay;

constexpr WPARAM kMuteKey = 'M';
constexpr int kVolumeStep = 10;

// Where F12 saves, settled at start (InstallComforts).
std::string g_picturesFolder;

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

void Save(SettingsFile& settings, const std::function<void(Settings&)>& change) {
    std::string why;
    if (!settings.Change(change, &why)) std::fprintf(stderr, "zubarino: settings not saved: %s\n", why.c_str());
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
    Save(settings, [mute](Settings& s) { s.mute = mute; });
    ShowSound();
}

// Both volumes move by the step; a change of volume also ends a mute.
void StepVolume(SettingsFile& settings, int step) {
    const int music = std::clamp(options::Volume(options::Channel::Music) + step, 0, 100);
    const int effects = std::clamp(options::Volume(options::Channel::Effects) + step, 0, 100);
    options::SetVolume(options::Channel::Music, music);
    options::SetVolume(options::Channel::Effects, effects);
    options::SetMute(false);
    Save(settings, [&](Settings& s) {
        s.musicVolume = music;
        s.effectsVolume = effects;
        s.mute = false;
    });
    ShowSound();
}

std::vector<std::string> HelpLines() {
    std::vector<std::string> lines;
    auto add = [&](Text text) {
        for (std::string& line : Lines(Say(text))) lines.push_back(std::move(line));
    };
    switch (ScreenNow()) {
        case Screen::Opening: add(Text::HelpOpening); break;
        case Screen::Title: add(Text::HelpTitle); break;
        case Screen::Play: add(Text::HelpPlay); break;
        case Screen::Paused:
            add(Text::HelpMenu);
            add(Text::HelpResume);
            break;
        case Screen::GameOver: add(Text::HelpMenu); break;
        case Screen::Clear: add(Text::HelpClear); break;
        case Screen::None: break;
    }
    add(Text::HelpCommon);
    return lines;
}

// The help takes the place of the hint that points to it.
void ToggleHelp() {
    overlay::Hide(overlay::Slot::Hint);
    if (overlay::Showing(overlay::Slot::Help)) {
        overlay::Hide(overlay::Slot::Help);
    } else {
        overlay::Show(overlay::Slot::Help, HelpLines(), 0);
    }
}

void Screenshot(HWND hwnd) {
    const auto picture = platform::LastShown(hwnd);
    if (!picture) {
        std::fprintf(stderr, "zubarino: no picture to save yet\n");
        return;
    }
    std::string why;
    const std::string path = SaveScreenshot(*picture, g_picturesFolder, std::time(nullptr), &why);
    if (path.empty()) {
        std::fprintf(stderr, "zubarino: screenshot not saved: %s\n", why.c_str());
    } else {
        std::printf("zubarino: screenshot saved to %s\n", path.c_str());
        std::fflush(stdout);
    }
}

bool KeyPressed(SettingsFile& settings, HWND hwnd, WPARAM vk) {
    switch (vk) {
        case VK_F12: Screenshot(hwnd); return true;
        case VK_F1: ToggleHelp(); return true;
        case kMuteKey: ToggleMute(settings); return true;
        case VK_ADD:
        case VK_OEM_PLUS: StepVolume(settings, kVolumeStep); return true;
        case VK_SUBTRACT:
        case VK_OEM_MINUS: StepVolume(settings, -kVolumeStep); return true;
        default: return false;
    }
}

// Play pauses as the player's Escape would pause it, and only while it runs.
void FocusLost(const SettingsFile& settings, HWND hwnd) {
    if (!settings.Current().pauseOnFocusLoss || ScreenNow() != Screen::Play) return;
    PostMessageA(hwnd, WM_KEYDOWN, VK_ESCAPE, 1);
    PostMessageA(hwnd, WM_KEYUP, VK_ESCAPE, 1 | (LPARAM{1} << 30) | (LPARAM{1} << 31));
}

void DisplayChanged(SettingsFile& settings, const platform::hooks::DisplayChange& change) {
    const options::ClientSize game{change.gameClientWidth, change.gameClientHeight};
    const bool sized = !change.fullscreen && change.width > 0 && change.height > 0 &&
                       (game == options::kFrontEndClient || game == options::kPlayClient);
    Settings next = settings.Current();
    next.fullscreen = change.fullscreen;
    if (sized) {
        (game == options::kPlayClient ? next.playWindow : next.frontEndWindow) = WindowSize{change.width, change.height};
    }
    if (next == settings.Current()) return;
    options::Display display = options::GetDisplay();
    display.fullscreen = next.fullscreen;
    display.frontEndWindow = ClientSizeOf(next.frontEndWindow);
    display.playWindow = ClientSizeOf(next.playWindow);
    options::SetDisplay(display);
    Save(settings, [&next](Settings& s) { s = next; });
}

// The display is gone and the process ends at once after this: what is being written
// must be finished here, the one place for it.
void DisplayLost() {
    std::fflush(stdout);
    std::fflush(stderr);
}

}  // namespace

void InstallComforts(SettingsFile& settings, std::string picturesFolder) {
    g_picturesFolder = std::move(picturesFolder);
    platform::hooks::SetKeyHook([&settings](HWND hwnd, WPARAM vk) { return KeyPressed(settings, hwnd, vk); });
    platform::hooks::SetFocusLostHook([&settings](HWND hwnd) { FocusLost(settings, hwnd); });
    platform::hooks::SetDisplayHook([&settings](HWND, const platform::hooks::DisplayChange& change) {
        DisplayChanged(settings, change);
    });
    platform::hooks::SetDisplayLostHook(DisplayLost);
    if (!settings.Found() && !settings.path().empty()) {
        overlay::Show(overlay::Slot::Hint, {Say(Text::KeysHint)}, kHintMs);
    }
}

}  // namespace shell
