// SDL key codes to virtual-key codes.
#pragma once

#include <SDL2/SDL_keycode.h>

#include "platform/core/win_types.h"

namespace platform::backend {

// What tells the keyboard layouts apart where they put + and − elsewhere: on a JIS
// layout + is Shift+; (and : has a key of its own); on a French AZERTY layout − is the
// 6 key, which SDL always reports as 6. Every other layout has its + on the key SDL
// reports as = or + and its − on the key it reports as -.
enum class Layout { Other, Jis, French };

// The layout from the key codes SDL gives some keys (SDL_GetKeyFromScancode).
Layout LayoutOf(SDL_Keycode (*keyAt)(SDL_Scancode));

// The virtual key of an SDL key on a layout, before the player's key map. As on the
// desktop, VK_OEM_PLUS is the key that carries + and VK_OEM_MINUS the one that carries −.
WPARAM KeyOnKeyboard(SDL_Keycode key, Layout layout);

// The key the game sees for an SDL key: its virtual key on the layout in use through the
// player's key map.
WPARAM VirtualKeyFor(SDL_Keycode key);

}  // namespace platform::backend
