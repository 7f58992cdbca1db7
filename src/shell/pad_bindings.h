// Binding a controller button to one of the game's actions, as the options panel does
// it: the button the player pressed for the action.
#pragma once

#include <array>
#include <vector>

#include "platform/core/options.h"
#include "shell/settings.h"

namespace shell {

struct PadBindResult {
    enum class Kind {
        Bound,    // the action has the button (or had it already)
        Swapped,  // and the actions that had it took the action's old button
        Refused,  // the program keeps the button for itself (B and Back)
    };
    Kind kind = Kind::Bound;
    std::vector<Action> swapped;  // Swapped: the actions that gave the button up
};

// Gives action the button, in buttons; the actions that had it take the action's old
// button in its place. Nothing changes when the button is the program's or the action's own.
PadBindResult BindPadButton(std::array<platform::options::PadButton, kActions>& buttons, Action action,
                            platform::options::PadButton button);

}  // namespace shell
