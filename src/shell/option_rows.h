// The rows of the options panel: what each shows, and what Left, Right and Enter do to
// it. A change holds at once where the running game can take it (the platform's
// options, the score board) and is saved in the settings file.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "shell/settings_file.h"

namespace shell {

// What the rows act on: the run's settings file, its settings as the run read them (a
// row whose value takes effect only at the next start says so once the player changed
// it), and the score board's choice to give the best score.
struct PanelTargets {
    SettingsFile& settings;
    Settings started;
    std::function<void(bool)> showBest;
};

struct OptionRow {
    // What Enter does beyond changing the value.
    enum class Act { Change, None, BindKey, BindPad, MapPad, Reset };
    std::string label;
    std::function<std::string()> value;     // "" for a row without one
    std::function<void(int step)> change;   // Left: -1, Right and Enter: +1; may be empty
    Act act = Act::Change;
    Action action = Action::Left;           // for BindKey and BindPad
};

std::vector<OptionRow> MakeOptionRows(PanelTargets& targets);

// Everything the running game can take of the settings, taken now: display (the
// windows follow at once), volumes, mute, controllers and their buttons and stick, the
// key map, the best score.
void ApplyLive(const Settings& settings, PanelTargets& targets);

// The line of a text of several lines (the panel's lists), "" past its end.
std::string LineOf(const char* text, size_t index);

}  // namespace shell
