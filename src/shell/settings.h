// The player's settings: what they hold, their defaults (which change nothing in the
// game), and reading them from and writing them to TOML text.
#pragma once

#include <array>
#include <bitset>
#include <optional>
#include <string>
#include <vector>

#include <toml++/toml.h>

#include "platform/core/options.h"
#include "platform/core/win_types.h"

namespace shell {

enum class Language { Auto, Ja, En };

// The game's keys a player may bind, in the order of the settings file.
enum class Action { Left, Right, Throw, Pause, Confirm, Up, Down };
inline constexpr size_t kActions = 7;
// The names of the actions in the file and the key each stands for in the game.
inline constexpr std::array<const char*, kActions> kActionNames = {"left", "right", "throw", "pause",
                                                                   "confirm", "up", "down"};
inline constexpr std::array<WPARAM, kActions> kGameKeys = {VK_LEFT, VK_RIGHT, VK_SPACE, VK_ESCAPE,
                                                           VK_RETURN, VK_UP, VK_DOWN};
// The controller button of each action by default: the d-pad, A to throw and confirm,
// Start to pause.
inline constexpr std::array<platform::options::PadButton, kActions> kDefaultPadButtons = {
    platform::options::PadButton::DpadLeft, platform::options::PadButton::DpadRight,
    platform::options::PadButton::A,        platform::options::PadButton::Start,
    platform::options::PadButton::A,        platform::options::PadButton::DpadUp,
    platform::options::PadButton::DpadDown};

struct WindowSize {
    int width = 0;
    int height = 0;
    bool operator==(const WindowSize&) const = default;
};

struct Settings {
    bool fullscreen = false;
    int scale = 1;  // 1 to 4, or platform::options::kFitScale
    int renderScale = 1;  // 1 to 3, or platform::options::kAutoRenderScale
    platform::options::Filter filter = platform::options::Filter::Linear;
    int musicVolume = 100;
    int effectsVolume = 100;
    bool mute = false;
    bool pauseOnFocusLoss = true;
    bool controller = true;
    std::array<WPARAM, kActions> keys = kGameKeys;  // the key pressed for each action
    std::array<platform::options::PadButton, kActions> padButtons = kDefaultPadButtons;  // and the button
    platform::options::PadStick padStick = platform::options::PadStick::Left;
    std::vector<std::string> padMappings;  // SDL mapping strings of pads SDL did not know
    bool showBest = false;
    bool recordReplays = true;  // each game kept as a replay
    Language language = Language::Auto;
    std::optional<WindowSize> frontEndWindow;  // remembered by the game, absent at first
    std::optional<WindowSize> playWindow;
    bool operator==(const Settings&) const = default;
};

// Which keys of the settings a run changed: one flag for each key of the file, the
// bindings of keys and of buttons one by one.
inline constexpr size_t kSettingKeys = 16 + 2 * kActions;
using ChangedKeys = std::bitset<kSettingKeys>;

// The keys whose values differ between two settings.
ChangedKeys KeysThatDiffer(const Settings& a, const Settings& b);
// Copies the values of the changed keys from one settings into another.
void CopyKeys(const Settings& from, Settings& into, const ChangedKeys& changed);

// Settings read from a file's text, and what was wrong with it.
struct ParsedSettings {
    std::string notToml;               // why the text is not TOML at all, "" when it is
    Settings settings;
    toml::table document;              // the whole file as read, unknown keys included
    std::vector<std::string> problems;  // one line each: the key and the reason
};

// Reads settings from TOML text. A key with a wrong type or value keeps its default
// and adds a problem; text that is not TOML gives the defaults and one problem.
ParsedSettings ParseSettings(const std::string& text);

// The settings as a commented TOML file; keys of document that the game does not know
// are written back as they were.
std::string SettingsText(const Settings& settings, const toml::table& document);

// Names used by both the reader and the command line.
std::optional<platform::options::Filter> FilterNamed(const std::string& name);
std::optional<Language> LanguageNamed(const std::string& name);
std::optional<platform::options::PadStick> PadStickNamed(const std::string& name);

// Whether text looks like an SDL game-controller mapping: a GUID of 32 hex digits, a
// name, then fields "what:where" separated by commas, all printable.
bool LooksLikePadMapping(const std::string& text);

}  // namespace shell
