// The keyboard as the sdl backend reads it: the layout told from the key codes SDL gives
// a few keys, and the virtual keys of the keys that carry + and − on US, German, French
// AZERTY, Belgian AZERTY and Japanese (JIS) keyboards, as SDL reports them (the key's own
// symbol, without Shift; the number row always as its digits).
#include <gtest/gtest.h>

#include "platform/backend/sdl_keys.h"

namespace {

using platform::backend::KeyOnKeyboard;
using platform::backend::Layout;
using platform::backend::LayoutOf;

struct Keyboard {
    const char* name;
    // What SDL reports for the keys right of L, right of 0 and left of Backspace.
    SDL_Keycode apostrophe, minus, equals;
    Layout layout;
    SDL_Keycode plus, less;  // the keys that carry + and −
};

const Keyboard kKeyboards[] = {
    {"US", SDLK_QUOTE, SDLK_MINUS, SDLK_EQUALS, Layout::Other, SDLK_EQUALS, SDLK_MINUS},
    {"German", 0xE4 /* ä */, 0xDF /* ß */, 0xB4 /* ´ */, Layout::Other, SDLK_PLUS, SDLK_MINUS},
    {"French AZERTY", 0xF9 /* ù */, SDLK_RIGHTPAREN, SDLK_EQUALS, Layout::French, SDLK_EQUALS, SDLK_6},
    {"Belgian AZERTY", 0xF9 /* ù */, SDLK_RIGHTPAREN, SDLK_MINUS, Layout::Other, SDLK_EQUALS, SDLK_MINUS},
    {"Japanese JIS", SDLK_COLON, SDLK_MINUS, SDLK_CARET, Layout::Jis, SDLK_SEMICOLON, SDLK_MINUS},
};

const Keyboard* g_keyboard = nullptr;

SDL_Keycode KeyAt(SDL_Scancode scancode) {
    switch (scancode) {
        case SDL_SCANCODE_APOSTROPHE: return g_keyboard->apostrophe;
        case SDL_SCANCODE_MINUS: return g_keyboard->minus;
        case SDL_SCANCODE_EQUALS: return g_keyboard->equals;
        default: return SDLK_UNKNOWN;
    }
}

TEST(SdlKeys, PlusAndMinusAreTheVolumeKeysOnEveryLayout) {
    for (const Keyboard& keyboard : kKeyboards) {
        SCOPED_TRACE(keyboard.name);
        g_keyboard = &keyboard;
        const Layout layout = LayoutOf(&KeyAt);
        EXPECT_EQ(layout, keyboard.layout);
        EXPECT_EQ(KeyOnKeyboard(keyboard.plus, layout), VK_OEM_PLUS);
        EXPECT_EQ(KeyOnKeyboard(keyboard.less, layout), VK_OEM_MINUS);
        EXPECT_EQ(KeyOnKeyboard(SDLK_KP_PLUS, layout), VK_ADD);
        EXPECT_EQ(KeyOnKeyboard(SDLK_KP_MINUS, layout), VK_SUBTRACT);
        EXPECT_EQ(KeyOnKeyboard(SDLK_a, layout), WPARAM{'A'});
        EXPECT_EQ(KeyOnKeyboard(SDLK_SPACE, layout), VK_SPACE);
    }
}

// The keys a layout takes for + and − stay themselves elsewhere.
TEST(SdlKeys, OtherKeysKeepTheirCodes) {
    struct Case {
        SDL_Keycode key;
        Layout layout;
        WPARAM vk;
    };
    const Case cases[] = {
        {SDLK_6, Layout::Other, '6'},
        {SDLK_6, Layout::Jis, '6'},
        {SDLK_7, Layout::French, '7'},
        {SDLK_KP_6, Layout::French, VK_NUMPAD0 + 6},
        {SDLK_SEMICOLON, Layout::Other, VK_OEM_1},
        {SDLK_COLON, Layout::Jis, VK_OEM_1},
        {SDLK_CARET, Layout::Jis, VK_OTHER},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(KeyOnKeyboard(c.key, c.layout), c.vk) << "SDL key " << c.key;
    }
}

}  // namespace
