// Names of a controller's buttons as SDL spells them in its mapping strings and as the
// settings file writes them: "a", "b", "back", "start", "dpup", "leftshoulder", …
#pragma once

#include <optional>
#include <string>

#include "platform/core/options.h"

namespace platform {

// The button of a name (case ignored), or nothing for a name no button has.
std::optional<options::PadButton> PadButtonNamed(const std::string& name);
// The name of a button; it is also the short name the program shows for it.
const char* NameOfPadButton(options::PadButton button);

}  // namespace platform
