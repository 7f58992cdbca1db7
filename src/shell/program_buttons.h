// The controller buttons the program keeps for itself, whatever the player binds: B
// sends Escape (it closes the options panel and pauses play) and Back sends F2 (it
// opens the panel). No action of the game may be bound to one of them.
#pragma once

#include <array>
#include <utility>

#include "platform/core/options.h"
#include "platform/core/win_types.h"

namespace shell {

inline constexpr std::array<std::pair<platform::options::PadButton, WPARAM>, 2> kProgramButtons = {{
    {platform::options::PadButton::B, VK_ESCAPE},
    {platform::options::PadButton::Back, VK_F2},
}};

inline bool IsProgramButton(platform::options::PadButton button) {
    for (const auto& [kept, vk] : kProgramButtons) {
        if (kept == button) return true;
    }
    return false;
}

}  // namespace shell
