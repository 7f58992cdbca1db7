// The settings as the platform's options.
#include "shell/platform_setup.h"

#include <algorithm>

#include "platform/core/options.h"
#include "shell/program_buttons.h"

namespace shell {

std::vector<std::pair<WPARAM, WPARAM>> KeyMapFor(const std::array<WPARAM, kActions>& keys) {
    std::vector<std::pair<WPARAM, WPARAM>> pairs;
    for (size_t i = 0; i < kActions; ++i) {
        // Only keys that differ from their game key need a pair. For example, an action whose game
        // key is Space and is bound to Z gives (Z, Space).
        if (keys[i] != kGameKeys[i]) pairs.emplace_back(keys[i], kGameKeys[i]);
    }
    // A game key that no action is bound to any more stands for nothing.
    for (const WPARAM gameKey : kGameKeys) {
        // Continuing that example, if no action took Space it adds (Space, 0), so Space no longer
        // acts as that game key.
        if (std::find(keys.begin(), keys.end(), gameKey) == keys.end()) pairs.emplace_back(gameKey, 0);
    }
    return pairs;
}

std::vector<std::pair<platform::options::PadButton, WPARAM>> PadKeysFor(
    const std::array<platform::options::PadButton, kActions>& buttons) {
    std::vector<std::pair<platform::options::PadButton, WPARAM>> keys;
    // The action buttons come first, in action order, and the program buttons are appended after
    // them.
    for (size_t i = 0; i < kActions; ++i) keys.emplace_back(buttons[i], kGameKeys[i]);
    keys.insert(keys.end(), kProgramButtons.begin(), kProgramButtons.end());
    return keys;
}

platform::options::ClientSize ClientSizeOf(const std::optional<WindowSize>& size) {
    // An absent size becomes a default-constructed ClientSize.
    return size ? platform::options::ClientSize{size->width, size->height} : platform::options::ClientSize{};
}

void ApplyToPlatform(const Settings& settings) {
    // The render scale is set only here; ApplyRunningOptions leaves it alone.
    platform::options::SetRenderScale(settings.renderScale);
    ApplyRunningOptions(settings);
}

void ApplyRunningOptions(const Settings& settings) {
    namespace options = platform::options;
    options::SetDisplay(options::Display{settings.fullscreen, settings.scale, settings.filter,
                                         ClientSizeOf(settings.frontEndWindow), ClientSizeOf(settings.playWindow)});
    options::SetVolume(options::Channel::Music, settings.musicVolume);
    options::SetVolume(options::Channel::Effects, settings.effectsVolume);
    options::SetMute(settings.mute);
    options::SetControllers(settings.controller);
    options::SetKeyMap(KeyMapFor(settings.keys));
    options::SetPadKeys(PadKeysFor(settings.padButtons));
    options::SetPadStick(settings.padStick);
    // The mapping list is replaced only when it differs from the platform's current list.
    if (options::PadMappings() != settings.padMappings) options::SetPadMappings(settings.padMappings);
}

}  // namespace shell
