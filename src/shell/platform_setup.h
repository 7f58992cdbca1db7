// Handing the run's settings to the platform layer through its options.
#pragma once

#include <utility>
#include <vector>

#include "shell/settings.h"

namespace shell {

// The key map for the bindings: each bound key reaches the game as its action's key,
// and a game key no action is bound to reaches it as no key (0).
std::vector<std::pair<WPARAM, WPARAM>> KeyMapFor(const std::array<WPARAM, kActions>& keys);

// A remembered window size as the platform's client size (none when absent).
platform::options::ClientSize ClientSizeOf(const std::optional<WindowSize>& size);

// Sets the platform's display, sound, controller and key options from the settings.
void ApplyToPlatform(const Settings& settings);

}  // namespace shell
