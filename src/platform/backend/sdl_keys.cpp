// SDL key codes to virtual-key codes: letters, digits, keypad, function keys, arrows,
// editing and modifier keys, the usual punctuation; any other key gets VK_OTHER. The keys
// that carry + and − are found on the layout in use. The player's key map then says
// which key the game sees.
#include "platform/backend/sdl_keys.h"

#include <SDL2/SDL_keyboard.h>

#include "platform/core/options.h"

namespace platform::backend {

// Takes the key lookup as a parameter; VirtualKeyFor passes SDL_GetKeyFromScancode. Only the keys
// that tell the layouts apart are looked at.
Layout LayoutOf(SDL_Keycode (*keyAt)(SDL_Scancode)) {
    if (keyAt(SDL_SCANCODE_APOSTROPHE) == SDLK_COLON) return Layout::Jis;
    // On the French layout the key SDL places at - gives ), while the = key still gives =.
    if (keyAt(SDL_SCANCODE_MINUS) == SDLK_RIGHTPAREN && keyAt(SDL_SCANCODE_EQUALS) == SDLK_EQUALS) {
        return Layout::French;
    }
    return Layout::Other;
}

WPARAM KeyOnKeyboard(SDL_Keycode key, Layout layout) {
    // These layout checks come before the ranges and the switch: otherwise the French 6 would
    // become '6' and the JIS ; would become VK_OEM_1. On JIS, ; carries + (Shift+;), and the key
    // of its own for : takes VK_OEM_1.
    if (layout == Layout::Jis && key == SDLK_SEMICOLON) return VK_OEM_PLUS;
    if (layout == Layout::Jis && key == SDLK_COLON) return VK_OEM_1;
    if (layout == Layout::French && key == SDLK_6) return VK_OEM_MINUS;
    // Virtual keys for letters are uppercase ASCII, while SDL's are lowercase. For example, SDLK_c
    // gives 'A' + 2 = 'C'.
    if (key >= SDLK_a && key <= SDLK_z) return 'A' + (key - SDLK_a);
    if (key >= SDLK_0 && key <= SDLK_9) return '0' + (key - SDLK_0);
    if (key >= SDLK_F1 && key <= SDLK_F12) return VK_F1 + (key - SDLK_F1);
    // Keypad 1 to 9 follow one another in both code sets, so KP_5 gives VK_NUMPAD0 + 5. Keypad 0
    // is handled in the switch.
    if (key >= SDLK_KP_1 && key <= SDLK_KP_9) return VK_NUMPAD0 + 1 + (key - SDLK_KP_1);
    switch (key) {
        case SDLK_RETURN: case SDLK_KP_ENTER: case SDLK_RETURN2: return VK_RETURN;
        case SDLK_ESCAPE: return VK_ESCAPE;
        case SDLK_SPACE: return VK_SPACE;
        case SDLK_LEFT: return VK_LEFT;
        case SDLK_RIGHT: return VK_RIGHT;
        case SDLK_UP: return VK_UP;
        case SDLK_DOWN: return VK_DOWN;
        case SDLK_BACKSPACE: return VK_BACK;
        case SDLK_TAB: return VK_TAB;
        case SDLK_LSHIFT: case SDLK_RSHIFT: return VK_SHIFT;
        case SDLK_LCTRL: case SDLK_RCTRL: return VK_CONTROL;
        case SDLK_LALT: case SDLK_RALT: return VK_MENU;
        case SDLK_PAUSE: return VK_PAUSE;
        case SDLK_CAPSLOCK: return VK_CAPITAL;
        case SDLK_PAGEUP: return VK_PRIOR;
        case SDLK_PAGEDOWN: return VK_NEXT;
        case SDLK_END: return VK_END;
        case SDLK_HOME: return VK_HOME;
        case SDLK_INSERT: return VK_INSERT;
        case SDLK_DELETE: return VK_DELETE;
        case SDLK_KP_0: return VK_NUMPAD0;
        case SDLK_KP_MULTIPLY: return VK_MULTIPLY;
        case SDLK_KP_PLUS: return VK_ADD;
        case SDLK_KP_MINUS: return VK_SUBTRACT;
        case SDLK_KP_PERIOD: return VK_DECIMAL;
        case SDLK_KP_DIVIDE: return VK_DIVIDE;
        case SDLK_SEMICOLON: return VK_OEM_1;
        // Both reported keys carry +, so both name VK_OEM_PLUS.
        case SDLK_EQUALS: case SDLK_PLUS: return VK_OEM_PLUS;
        case SDLK_COMMA: return VK_OEM_COMMA;
        case SDLK_MINUS: return VK_OEM_MINUS;
        case SDLK_PERIOD: return VK_OEM_PERIOD;
        case SDLK_SLASH: return VK_OEM_2;
        case SDLK_BACKQUOTE: return VK_OEM_3;
        case SDLK_LEFTBRACKET: return VK_OEM_4;
        case SDLK_BACKSLASH: return VK_OEM_5;
        case SDLK_RIGHTBRACKET: return VK_OEM_6;
        case SDLK_QUOTE: return VK_OEM_7;
        default: return VK_OTHER;
    }
}

// The layout is worked out again on every key, so a layout switched while the game runs applies at
// once.
WPARAM VirtualKeyFor(SDL_Keycode key) {
    return options::MapKey(KeyOnKeyboard(key, LayoutOf(&SDL_GetKeyFromScancode)));
}

}  // namespace platform::backend
