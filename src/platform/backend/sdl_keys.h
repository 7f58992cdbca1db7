// SDL key codes to virtual-key codes.
#pragma once

#include <SDL2/SDL_keycode.h>

#include "platform/core/win_types.h"

namespace platform::backend {

// The key the game sees for an SDL key: its virtual key through the player's key map.
WPARAM VirtualKeyFor(SDL_Keycode key);

}  // namespace platform::backend
