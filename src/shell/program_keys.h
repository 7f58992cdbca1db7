// The keys the program keeps for itself before the game sees them: F1 help, F2 options,
// F11 fullscreen (taken inside the platform), F12 screenshot, M mute, and + and − on the
// keyboard and the keypad. No action of the game may be bound to one of them.
#pragma once

#include <algorithm>
#include <array>

#include "platform/core/win_types.h"

namespace shell {

inline constexpr WPARAM kMuteKey = 'M';
inline constexpr std::array<WPARAM, 9> kProgramKeys = {VK_F1,    VK_F2,  VK_F11,      VK_F12,      kMuteKey,
                                                       VK_ADD,   VK_SUBTRACT, VK_OEM_PLUS, VK_OEM_MINUS};

inline bool IsProgramKey(WPARAM vk) {
    return std::find(kProgramKeys.begin(), kProgramKeys.end(), vk) != kProgramKeys.end();
}

}  // namespace shell
