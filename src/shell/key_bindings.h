// Binding a game action to a keyboard key from inside the game: a key another action
// holds changes places with the action's old key, and the program's own keys are refused.
#pragma once

#include <array>
#include <optional>

#include "shell/settings.h"

namespace shell {

struct KeyBinding {
    enum class Outcome { Bound, Swapped, Refused } outcome = Outcome::Bound;
    std::optional<Action> other;  // for Swapped: the action that now has the old key
};

// Binds action to vk in keys. Binding an action to its own key changes nothing.
KeyBinding BindKey(std::array<WPARAM, kActions>& keys, Action action, WPARAM vk);

}  // namespace shell
