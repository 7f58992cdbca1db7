// Game controllers through SDL's game-controller database, played as the keyboard: each
// button sends the keys options::PadKeys names (by default the d-pad the arrows, A
// Space and Enter, Start and B Escape, Back F2) and the chosen stick the arrow keys.
// Joysticks SDL does not know as controllers are opened too, so the program can hear
// their raw buttons, hats and axes and map them; a mapping added while one is plugged
// in makes it a controller at once. Controllers plugged in while the game runs work at
// once.
#pragma once

#include <SDL2/SDL.h>

#include <cstdint>
#include <map>
#include <vector>

#include "platform/core/hooks.h"
#include "platform/core/options.h"
#include "platform/core/win_types.h"

namespace platform::backend {

// The keys a controller button stands for, in the order they are sent; empty for
// buttons without a key.
std::vector<WPARAM> KeysForButton(int button);

// The arrow key of a stick axis position (x: left and right, y: up and down) of the
// stick in use, or 0 in the middle and for axes of other sticks. A key goes down past
// half way and comes up again below a quarter.
WPARAM KeyForStick(int axis, int value, WPARAM held, options::PadStick stick);

class Gamepads {
public:
    Gamepads();
    ~Gamepads();
    Gamepads(const Gamepads&) = delete;
    Gamepads& operator=(const Gamepads&) = delete;

    // Follows the options on the window thread before events are handled: adds the
    // player's mappings when their list changed, and lets go of the arrow a stick holds
    // down when the stick in use changed.
    void Refresh(HWND target);

    // Opens and closes controllers and joysticks as they come and go, hands their input
    // to the pad hook and turns what it leaves of controllers' buttons and stick into key
    // messages for the window (nothing while controllers are switched off); false for
    // events of other kinds.
    bool Handle(const SDL_Event& e, HWND target);

private:
    void OpenController(int device);
    void Post(HWND target, WPARAM vk, bool down);
    void LetGoOfSticks(HWND target, SDL_JoystickID only, bool all);
    bool Raw(SDL_JoystickID id, hooks::PadInput input, HWND target);

    std::map<SDL_JoystickID, SDL_GameController*> open_;
    std::map<SDL_JoystickID, SDL_Joystick*> raw_;  // joysticks that are no controller (yet)
    std::map<std::pair<SDL_JoystickID, int>, WPARAM> stickKeys_;  // the arrow each axis holds down
    options::PadStick stick_ = options::PadStick::Left;
    uint64_t mappingsVersion_ = 0;
};

}  // namespace platform::backend
