// Binding a button: refusing the program's own, swapping with the actions that had it.
#include "shell/pad_bindings.h"

#include "shell/program_buttons.h"

namespace shell {

PadBindResult BindPadButton(std::array<platform::options::PadButton, kActions>& buttons, Action action,
                            platform::options::PadButton button) {
    // Refused returns the array untouched, so program buttons (B, Back) never reach an action.
    PadBindResult result;
    if (IsProgramButton(button)) {
        result.kind = PadBindResult::Kind::Refused;
        return result;
    }
    const size_t bound = static_cast<size_t>(action);
    const platform::options::PadButton old = buttons[bound];
    // Rebinding an action to the button it already has returns Bound with nothing changed.
    if (old == button) return result;
    for (size_t i = 0; i < kActions; ++i) {
        // For example, if action 0 has X and action 2 has A, binding A to 0 gives action 2 X; the
        // result is swapped = {2} and Swapped.
        if (i == bound || buttons[i] != button) continue;
        buttons[i] = old;
        result.swapped.push_back(static_cast<Action>(i));
    }
    buttons[bound] = button;
    if (!result.swapped.empty()) result.kind = PadBindResult::Kind::Swapped;
    return result;
}

}  // namespace shell
