// What a backend gives the window and device code: windows that show pictures, the
// events of the window system turned into messages, and the display's size.
#pragma once

#include <memory>
#include <string>

#include "platform/image/damage.h"
#include "platform/image/surface.h"
#include "platform/core/win_types.h"

namespace platform::backend {

class Backend {
public:
    virtual ~Backend() = default;
    virtual bool OpenWindow(HWND id, const std::string& title, int x, int y, int clientWidth, int clientHeight) = 0;
    virtual void CloseWindow(HWND id) = 0;
    virtual void SetVisible(HWND id, bool visible) = 0;
    virtual void ResizeClient(HWND id, int clientWidth, int clientHeight) = 0;
    // Shows the window's picture scaled into the client area; where the real window has
    // another shape (resized by the user, fullscreen), into the largest centred rectangle
    // of the client area's shape, with black bars. Unless the damage is whole, what it
    // leaves out is as in the picture this window showed before, which a backend may use
    // to redo less. The picture never changes; a backend may keep it only weakly.
    virtual void Show(HWND id, std::shared_ptr<const Surface> picture, const Damage& damage) = 0;
    // Turns pending window-system events into posted messages (window thread only).
    virtual void PumpEvents() = 0;
    virtual void DisplaySize(int* width, int* height) = 0;
    // The part of the display a window may take (without panels and docks).
    virtual void UsableSize(int* width, int* height) { DisplaySize(width, height); }
    // Every window takes the display options as they are now (window thread): fullscreen
    // or not, in a window the size for its screen at the scale (or the size remembered
    // for it), and the filter.
    virtual void ApplyDisplay() {}
    // Whether the display can make a 3D device; a machine without working 3D cannot.
    virtual bool CanMakeDevices() { return true; }
};

Backend* Current();
void SetCurrent(std::unique_ptr<Backend> backend);

std::unique_ptr<Backend> MakeHeadless();
// Null when no display can be used; *why then says so in one line.
std::unique_ptr<Backend> MakeSdl(std::string* why);

}  // namespace platform::backend

namespace platform {

// Called by backends on the window thread when the user resizes a window's client.
void ClientResized(HWND hwnd, int clientWidth, int clientHeight);

}  // namespace platform
