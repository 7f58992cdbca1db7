// Handing the run's settings to the platform layer through its options.
#pragma once

#include <utility>
#include <vector>

#include "shell/settings.h"

namespace shell {

// The key map for the bindings: each bound key reaches the game as its action's key,
// and a game key no action is bound to reaches it as no key (0).
std::vector<std::pair<WPARAM, WPARAM>> KeyMapFor(const std::array<WPARAM, kActions>& keys);

// The keys of the controller's buttons: each action's button sends the action's key,
// in the order of the actions, and B and Back send the program's own keys besides.
std::vector<std::pair<platform::options::PadButton, WPARAM>> PadKeysFor(
    const std::array<platform::options::PadButton, kActions>& buttons);

// A remembered window size as the platform's client size (none when absent).
platform::options::ClientSize ClientSizeOf(const std::optional<WindowSize>& size);

// Sets the platform's display, render scale, sound, controller, pad and key options from
// the settings.
void ApplyToPlatform(const Settings& settings);
// The same but the render scale, which holds from the first window on: every option a
// running game takes at once (its windows take the display at platform::ApplyDisplay).
void ApplyRunningOptions(const Settings& settings);

}  // namespace shell
