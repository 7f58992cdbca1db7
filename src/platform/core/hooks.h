// Where the program around the game hears what the player does to the window itself:
// keys it handles before the game (fullscreen, screenshot, volume, help), controller
// input before it becomes keys, the window losing the focus, the window's size or
// fullscreen state changing by the player's hand, and the display going away under the
// game. One hook of each kind; nullptr
// removes it; Init and Shutdown drop them all, so they are set after Init. An
// exception out of a hook ends there, said in one line on stderr.
#pragma once

#include <functional>
#include <string>

#include "platform/core/options.h"
#include "platform/core/win_types.h"

namespace platform::hooks {

// Called on the window thread with each key pressed (the virtual-key code after the
// key map) before the game's window procedure sees it; true keeps it from the game.
// repeat tells a press the keyboard repeats while the key is held from the first.
void SetKeyHook(std::function<bool(HWND, WPARAM, bool repeat)> hook);
// Called on the window thread when a window of the game loses the focus, as its
// WM_KILLFOCUS is dispatched: after every key that came before the loss.
void SetFocusLostHook(std::function<void(HWND)> hook);

// One input of a game controller: a button of a pad SDL knows as a game controller, or
// a raw input of a joystick it does not (a pad still to be mapped).
struct PadInput {
    enum class Kind {
        Button,     // a controller's button: button, down
        RawButton,  // a joystick's button: index, down
        RawHat,     // a joystick's hat: index, value (1 up, 2 right, 4 down, 8 left; 0 centred)
        RawAxis,    // a joystick's axis: index, value (-32768 to 32767), rest (its value at rest)
    };
    Kind kind = Kind::Button;
    int pad = 0;  // which controller or joystick, for as long as it stays plugged in
    options::PadButton button = options::PadButton::A;
    bool down = false;
    int index = 0;
    int value = 0;
    int rest = 0;
    std::string guid;  // raw inputs: the joystick's GUID as a mapping names it, 32 hex digits
    std::string name;  // raw inputs: the joystick's name
};
// Called on the window thread with each controller input before it becomes keys
// (never while controllers are switched off); true takes it, and it sends no key. Raw
// inputs send no key in any case.
void SetPadHook(std::function<bool(HWND, const PadInput&)> hook);

// What the player made of a window: fullscreen or not, and, in a window, the size of
// the real client area, for the client size the game gave it (which tells the screen).
struct DisplayChange {
    bool fullscreen = false;
    int width = 0;
    int height = 0;
    int gameClientWidth = 0;
    int gameClientHeight = 0;
};
void SetDisplayHook(std::function<void(HWND, const DisplayChange&)> hook);
// Called on whichever thread finds the display gone (the X server ended or the
// connection broke), just before the layer says so and ends the process with exit
// code 1 without running destructors: the last chance to finish writing files.
void SetDisplayLostHook(std::function<void()> hook);

// For the layer: call the hooks (each does nothing when no hook is set).
bool KeyPressed(HWND hwnd, WPARAM vk, bool repeat);
bool PadInputArrived(HWND hwnd, const PadInput& input);
void FocusLost(HWND hwnd);
void DisplayChanged(HWND hwnd, const DisplayChange& change);
void DisplayLost();
void Reset();

}  // namespace platform::hooks
