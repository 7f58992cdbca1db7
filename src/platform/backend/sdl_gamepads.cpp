// Game controllers as keyboard keys: opening controllers and unknown joysticks as they
// are added, the pad hook, the player's mappings, and key messages for the buttons and
// the stick in use.
#include "platform/backend/sdl_gamepads.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/core/window.h"

namespace platform::backend {
namespace {

constexpr int kStickPress = 16384;    // half way
constexpr int kStickRelease = 8192;   // a quarter of the way

static_assert(static_cast<int>(options::PadButton::A) == SDL_CONTROLLER_BUTTON_A);
static_assert(static_cast<int>(options::PadButton::Back) == SDL_CONTROLLER_BUTTON_BACK);
static_assert(static_cast<int>(options::PadButton::Start) == SDL_CONTROLLER_BUTTON_START);
static_assert(static_cast<int>(options::PadButton::RightShoulder) == SDL_CONTROLLER_BUTTON_RIGHTSHOULDER);
static_assert(static_cast<int>(options::PadButton::DpadRight) == SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
static_assert(options::kPadButtons == SDL_CONTROLLER_BUTTON_DPAD_RIGHT + 1);

// A joystick's GUID as a mapping names it: SDL keeps a CRC of the joystick's name in
// bytes 2 and 3 and matches mappings with those bytes cleared, so one with the CRC in
// its GUID would never match.
std::string MappingGuid(SDL_JoystickGUID guid) {
    guid.data[2] = 0;
    guid.data[3] = 0;
    char text[33];
    SDL_JoystickGetGUIDString(guid, text, sizeof text);
    return text;
}

void AddMappings() {
    for (const std::string& mapping : options::PadMappings()) {
        if (SDL_GameControllerAddMapping(mapping.c_str()) < 0) {
            std::fprintf(stderr, "zubarino: a saved controller mapping was refused (%s)\n", SDL_GetError());
        }
    }
}

}  // namespace

std::vector<WPARAM> KeysForButton(int button) {
    if (button < 0 || button >= static_cast<int>(options::kPadButtons)) return {};
    return options::PadKeys(static_cast<options::PadButton>(button));
}

WPARAM KeyForStick(int axis, int value, WPARAM held, options::PadStick stick) {
    const bool right = stick == options::PadStick::Right;
    const int x = right ? SDL_CONTROLLER_AXIS_RIGHTX : SDL_CONTROLLER_AXIS_LEFTX;
    const int y = right ? SDL_CONTROLLER_AXIS_RIGHTY : SDL_CONTROLLER_AXIS_LEFTY;
    if (stick == options::PadStick::Off || (axis != x && axis != y)) return 0;
    const WPARAM negative = axis == x ? VK_LEFT : VK_UP;
    const WPARAM positive = axis == x ? VK_RIGHT : VK_DOWN;
    if (value <= -kStickPress) return negative;
    if (value >= kStickPress) return positive;
    if (held != 0 && std::abs(value) >= kStickRelease && (value < 0) == (held == negative)) return held;
    return 0;
}

Gamepads::Gamepads() : stick_(options::PadStickUsed()), mappingsVersion_(options::PadMappingsVersion()) {
    AddMappings();
}

Gamepads::~Gamepads() {
    for (auto& [id, controller] : open_) SDL_GameControllerClose(controller);
    for (auto& [id, joystick] : raw_) SDL_JoystickClose(joystick);
}

void Gamepads::Refresh(HWND target) {
    const uint64_t version = options::PadMappingsVersion();
    if (version != mappingsVersion_) {
        mappingsVersion_ = version;
        AddMappings();
        // SDL (2.26) sends no device-added event for a joystick a new mapping made a
        // controller: it compares the mapping's GUID with the joystick's own, which holds
        // the CRC the mapping leaves out. The joysticks held raw are looked at here.
        for (int device = 0; device < SDL_NumJoysticks(); ++device) {
            if (raw_.count(SDL_JoystickGetDeviceInstanceID(device)) != 0 && SDL_IsGameController(device)) {
                OpenController(device);
            }
        }
    }
    const options::PadStick stick = options::PadStickUsed();
    if (stick != stick_) {
        stick_ = stick;
        LetGoOfSticks(target, 0, true);
    }
}

bool Gamepads::Handle(const SDL_Event& e, HWND target) {
    switch (e.type) {
        case SDL_CONTROLLERDEVICEADDED:
            OpenController(e.cdevice.which);
            return true;
        case SDL_CONTROLLERDEVICEREMOVED: {
            auto it = open_.find(e.cdevice.which);
            if (it != open_.end()) {
                SDL_GameControllerClose(it->second);
                open_.erase(it);
            }
            LetGoOfSticks(target, e.cdevice.which, false);
            return true;
        }
        case SDL_JOYDEVICEADDED: {
            if (SDL_IsGameController(e.jdevice.which)) return true;
            if (SDL_Joystick* joystick = SDL_JoystickOpen(e.jdevice.which)) {
                if (open_.count(SDL_JoystickInstanceID(joystick)) != 0 ||
                    !raw_.emplace(SDL_JoystickInstanceID(joystick), joystick).second) {
                    SDL_JoystickClose(joystick);
                }
            }
            return true;
        }
        case SDL_JOYDEVICEREMOVED: {
            auto it = raw_.find(e.jdevice.which);
            if (it != raw_.end()) {
                SDL_JoystickClose(it->second);
                raw_.erase(it);
            }
            return true;
        }
        case SDL_JOYBUTTONDOWN:
        case SDL_JOYBUTTONUP: {
            hooks::PadInput input;
            input.kind = hooks::PadInput::Kind::RawButton;
            input.index = e.jbutton.button;
            input.down = e.type == SDL_JOYBUTTONDOWN;
            return Raw(e.jbutton.which, input, target);
        }
        case SDL_JOYHATMOTION: {
            hooks::PadInput input;
            input.kind = hooks::PadInput::Kind::RawHat;
            input.index = e.jhat.hat;
            input.value = e.jhat.value;
            return Raw(e.jhat.which, input, target);
        }
        case SDL_JOYAXISMOTION: {
            hooks::PadInput input;
            input.kind = hooks::PadInput::Kind::RawAxis;
            input.index = e.jaxis.axis;
            input.value = e.jaxis.value;
            return Raw(e.jaxis.which, input, target);
        }
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            if (!options::ControllersEnabled()) return true;
            const bool down = e.type == SDL_CONTROLLERBUTTONDOWN;
            if (e.cbutton.button < options::kPadButtons) {
                hooks::PadInput input;
                input.kind = hooks::PadInput::Kind::Button;
                input.pad = e.cbutton.which;
                input.button = static_cast<options::PadButton>(e.cbutton.button);
                input.down = down;
                if (hooks::PadInputArrived(target, input)) return true;
            }
            for (WPARAM vk : KeysForButton(e.cbutton.button)) Post(target, vk, down);
            return true;
        }
        case SDL_CONTROLLERAXISMOTION: {
            WPARAM& held = stickKeys_[{e.caxis.which, e.caxis.axis}];
            const WPARAM now = KeyForStick(e.caxis.axis, e.caxis.value, held, stick_);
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

void Gamepads::OpenController(int device) {
    SDL_GameController* controller = SDL_GameControllerOpen(device);
    if (controller == nullptr) return;
    const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
    if (!open_.emplace(id, controller).second) SDL_GameControllerClose(controller);
    // A joystick a new mapping made a controller is played as one from now on.
    if (auto raw = raw_.find(id); raw != raw_.end()) {
        SDL_JoystickClose(raw->second);
        raw_.erase(raw);
    }
}

// Hands a raw input of an unknown joystick to the hook; the joystick events of
// controllers are theirs and go nowhere.
bool Gamepads::Raw(SDL_JoystickID id, hooks::PadInput input, HWND target) {
    const auto it = raw_.find(id);
    if (it == raw_.end() || !options::ControllersEnabled()) return true;
    SDL_Joystick* joystick = it->second;
    input.pad = id;
    if (input.kind == hooks::PadInput::Kind::RawAxis) {
        Sint16 rest = 0;
        if (SDL_JoystickGetAxisInitialState(joystick, input.index, &rest)) input.rest = rest;
    }
    input.guid = MappingGuid(SDL_JoystickGetGUID(joystick));
    const char* name = SDL_JoystickName(joystick);
    input.name = name ? name : "";
    hooks::PadInputArrived(target, input);
    return true;
}

// Lets go of the arrows the sticks hold down: every stick's, or only one controller's.
void Gamepads::LetGoOfSticks(HWND target, SDL_JoystickID only, bool all) {
    for (auto held = stickKeys_.begin(); held != stickKeys_.end();) {
        if (!all && held->first.first != only) {
            ++held;
            continue;
        }
        if (held->second != 0) Post(target, held->second, false);
        held = stickKeys_.erase(held);
    }
}

void Gamepads::Post(HWND target, WPARAM vk, bool down) {
    if (!options::ControllersEnabled()) return;
    LPARAM lParam = 1;
    if (!down) lParam |= (LPARAM{1} << 30) | (LPARAM{1} << 31);
    PostMessageA(target, down ? WM_KEYDOWN : WM_KEYUP, vk, lParam);
}

}  // namespace platform::backend
