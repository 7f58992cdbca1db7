// Key bindings with swaps and refusals.
#include "shell/key_bindings.h"

#include "shell/program_keys.h"

namespace shell {

// Key 0 and program keys are refused with no change. If another action holds vk, the two actions
// exchange keys: for example, binding Left to Right's key gives Right Left's old key. Binding an
// action to its own key matches no other action and simply rebinds it.
KeyBinding BindKey(std::array<WPARAM, kActions>& keys, Action action, WPARAM vk) {
    if (vk == 0 || IsProgramKey(vk)) return {KeyBinding::Outcome::Refused, std::nullopt};
    const size_t index = static_cast<size_t>(action);
    for (size_t other = 0; other < kActions; ++other) {
        if (other == index || keys[other] != vk) continue;
        keys[other] = keys[index];
        keys[index] = vk;
        return {KeyBinding::Outcome::Swapped, static_cast<Action>(other)};
    }
    keys[index] = vk;
    return {KeyBinding::Outcome::Bound, std::nullopt};
}

}  // namespace shell
