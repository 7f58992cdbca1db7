// Names of the keyboard's keys, as a player writes them in a settings file: "Left",
// "Space", "Return", "A", "7", "F5", "Keypad 4", "PageUp", … Lookup ignores case.
#pragma once

#include <optional>
#include <string>

#include "platform/core/win_types.h"

namespace platform {

// The virtual key of a name, or nothing for a name no key has.
std::optional<WPARAM> KeyForName(const std::string& name);
// The name of a key (the first spelling KeyForName accepts), or "" for a key without one.
std::string NameOfKey(WPARAM vk);

}  // namespace platform
