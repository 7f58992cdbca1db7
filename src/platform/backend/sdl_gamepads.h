// Game controllers through SDL's game-controller database, played as the keyboard: the
// d-pad and the left stick are the arrow keys, A is Space and Enter, Start and B are
// Escape. Controllers plugged in while the game runs work at once.
#pragma once

#include <SDL2/SDL.h>

#include <map>
#include <vector>

#include "platform/core/win_types.h"

namespace platform::backend {

// The keys a controller button stands for, in the order they are sent: A sends Space
// before Enter, so that whichever the screen acts on, the other finds nothing to do
// (Enter on the title starts play only after Space was ignored there). Empty for
// buttons without a key.
std::vector<WPARAM> KeysForButton(int button);

// The arrow key of a stick axis position (x: left and right, y: up and down), or 0 in
// the middle. A key goes down past half way and comes up again below a quarter.
WPARAM KeyForStick(int axis, int value, WPARAM held);

class Gamepads {
public:
    Gamepads() = default;
    ~Gamepads();
    Gamepads(const Gamepads&) = delete;
    Gamepads& operator=(const Gamepads&) = delete;

    // Opens and closes controllers as they come and go and turns their buttons and stick
    // into key messages for the window (none while controllers are switched off);
    // false for events of other kinds.
    bool Handle(const SDL_Event& e, HWND target);

private:
    void Post(HWND target, WPARAM vk, bool down);

    std::map<SDL_JoystickID, SDL_GameController*> open_;
    std::map<std::pair<SDL_JoystickID, int>, WPARAM> stickKeys_;  // the arrow each axis holds down
};

}  // namespace platform::backend
