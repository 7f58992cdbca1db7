// Game controllers as keyboard keys: opening controllers as they are added, and key
// messages for their buttons and left stick.
#include "platform/backend/sdl_gamepads.h"

#include <cstdlib>

#include "platform/core/options.h"
#include "platform/core/window.h"

namespace platform::backend {
namespace {

constexpr int kStickPress = 16384;    // half way
constexpr int kStickRelease = 8192;   // a quarter of the way

}  // namespace

std::vector<WPARAM> KeysForButton(int button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_DPAD_UP: return {VK_UP};
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return {VK_DOWN};
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return {VK_LEFT};
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return {VK_RIGHT};
        case SDL_CONTROLLER_BUTTON_A: return {VK_SPACE, VK_RETURN};
        case SDL_CONTROLLER_BUTTON_B:
        case SDL_CONTROLLER_BUTTON_START: return {VK_ESCAPE};
        default: return {};
    }
}

WPARAM KeyForStick(int axis, int value, WPARAM held) {
    if (axis != SDL_CONTROLLER_AXIS_LEFTX && axis != SDL_CONTROLLER_AXIS_LEFTY) return 0;
    const WPARAM negative = axis == SDL_CONTROLLER_AXIS_LEFTX ? VK_LEFT : VK_UP;
    const WPARAM positive = axis == SDL_CONTROLLER_AXIS_LEFTX ? VK_RIGHT : VK_DOWN;
    if (value <= -kStickPress) return negative;
    if (value >= kStickPress) return positive;
    if (held != 0 && std::abs(value) >= kStickRelease && (value < 0) == (held == negative)) return held;
    return 0;
}

Gamepads::~Gamepads() {
    for (auto& [id, controller] : open_) SDL_GameControllerClose(controller);
}

bool Gamepads::Handle(const SDL_Event& e, HWND target) {
    switch (e.type) {
        case SDL_CONTROLLERDEVICEADDED: {
            if (SDL_GameController* controller = SDL_GameControllerOpen(e.cdevice.which)) {
                const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
                if (!open_.emplace(id, controller).second) SDL_GameControllerClose(controller);
            }
            return true;
        }
        case SDL_CONTROLLERDEVICEREMOVED: {
            auto it = open_.find(e.cdevice.which);
            if (it != open_.end()) {
                SDL_GameControllerClose(it->second);
                open_.erase(it);
            }
            for (auto held = stickKeys_.begin(); held != stickKeys_.end();) {
                if (held->first.first != e.cdevice.which) {
                    ++held;
                    continue;
                }
                if (held->second != 0) Post(target, held->second, false);
                held = stickKeys_.erase(held);
            }
            return true;
        }
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            for (WPARAM vk : KeysForButton(e.cbutton.button)) Post(target, vk, e.type == SDL_CONTROLLERBUTTONDOWN);
            return true;
        case SDL_CONTROLLERAXISMOTION: {
            WPARAM& held = stickKeys_[{e.caxis.which, e.caxis.axis}];
            const WPARAM now = KeyForStick(e.caxis.axis, e.caxis.value, held);
            if (now != held) {
                if (held != 0) Post(target, held, false);
                if (now != 0) Post(target, now, true);
                held = now;
            }
            return true;
        }
        default:
            return false;
    }
}

void Gamepads::Post(HWND target, WPARAM vk, bool down) {
    if (!options::ControllersEnabled()) return;
    LPARAM lParam = 1;
    if (!down) lParam |= (LPARAM{1} << 30) | (LPARAM{1} << 31);
    PostMessageA(target, down ? WM_KEYDOWN : WM_KEYUP, vk, lParam);
}

}  // namespace platform::backend
