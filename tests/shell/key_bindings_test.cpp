// Binding an action to a key: a free key, the action's own key, a key another action
// holds (the two change places) and the program's keys (refused, nothing changes).
#include <gtest/gtest.h>

#include <array>
#include <optional>

#include "shell/key_bindings.h"

namespace {

using shell::Action;
using shell::KeyBinding;
using Keys = std::array<WPARAM, shell::kActions>;

// Each case binds one key on a fresh copy of the game's keys. It checks the outcome, the action
// that gave its key away, and the whole key array afterwards.
TEST(KeyBindings, BindSwapOrRefuse) {
    struct Case {
        const char* what;
        Action action;
        WPARAM vk;
        KeyBinding::Outcome outcome;
        // Set only for a swap, naming the action that now holds the bound action's former key.
        std::optional<Action> other;
        Keys keys;  // after
    };
    const Keys game = shell::kGameKeys;
    // The arrays list keys in action order: left, right, throw, pause, confirm, up, down. Binding
    // Space to pause swaps it with throw, giving throw Escape and pause Space.
    const Case cases[] = {
        {"a free key", Action::Left, 'A', KeyBinding::Outcome::Bound, std::nullopt,
         {'A', VK_RIGHT, VK_SPACE, VK_ESCAPE, VK_RETURN, VK_UP, VK_DOWN}},
        {"its own key", Action::Throw, VK_SPACE, KeyBinding::Outcome::Bound, std::nullopt, game},
        {"throw's key for pause", Action::Pause, VK_SPACE, KeyBinding::Outcome::Swapped, Action::Throw,
         {VK_LEFT, VK_RIGHT, VK_ESCAPE, VK_SPACE, VK_RETURN, VK_UP, VK_DOWN}},
        {"up and down", Action::Down, VK_UP, KeyBinding::Outcome::Swapped, Action::Up,
         {VK_LEFT, VK_RIGHT, VK_SPACE, VK_ESCAPE, VK_RETURN, VK_DOWN, VK_UP}},
        {"F1", Action::Left, VK_F1, KeyBinding::Outcome::Refused, std::nullopt, game},
        {"F2", Action::Confirm, VK_F2, KeyBinding::Outcome::Refused, std::nullopt, game},
        {"M", Action::Throw, 'M', KeyBinding::Outcome::Refused, std::nullopt, game},
        {"keypad +", Action::Up, VK_ADD, KeyBinding::Outcome::Refused, std::nullopt, game},
        {"no key", Action::Up, 0, KeyBinding::Outcome::Refused, std::nullopt, game},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh copy per case keeps one case's binding from reaching the next.
        Keys keys = game;
        const KeyBinding bound = shell::BindKey(keys, c.action, c.vk);
        EXPECT_EQ(bound.outcome, c.outcome);
        EXPECT_EQ(bound.other, c.other);
        EXPECT_EQ(keys, c.keys);
    }
}

}  // namespace
