// The headless backend's controls for tests and the scenario runner: key and window
// events to inject, and the pictures the windows show, readable as pixels.
#pragma once

#include <functional>
#include <memory>

#include "platform/image/damage.h"
#include "platform/image/surface.h"
#include "platform/core/win_types.h"

namespace platform::headless {

// The most recently created window that still exists, or null.
HWND MainWindow();

// Key events as the window system would deliver them to the main window, the key
// pressed going through the player's key map as on the real keyboard.
void KeyDown(WPARAM vk, bool repeat = false);
void KeyUp(WPARAM vk);
// The user clicks the window's close box.
void CloseWindow(HWND hwnd);
// The window loses the focus to another program: its WM_KILLFOCUS is queued behind the
// keys before it, and the focus-lost hook hears it when it is dispatched.
void LoseFocus(HWND hwnd);
// The user drags the window's frame to a new client size.
void ResizeClient(HWND hwnd, int clientWidth, int clientHeight);

// The next poll for messages takes this long, as when the process is descheduled.
void StallNextPoll(DWORD milliseconds);
// From now on device creation fails with D3DERR_NOTAVAILABLE, as on a machine
// without working 3D, until false is passed or the layer starts again.
void RefuseDevices(bool refuse);

// The last picture shown in the window, unscaled (the presented back buffer in play),
// or null when nothing was shown yet.
std::shared_ptr<const Surface> Shown(HWND hwnd);
// That picture scaled into the window's client area, as the screen would show it.
Surface ClientPixels(HWND hwnd);
// The same with the overlay drawn on top, as the sdl backend presents it.
Surface ClientPixelsWithOverlay(HWND hwnd);
// How many pictures the window has shown (a picture shown again counts again).
uint64_t ShownCount(HWND hwnd);
// The damage the last picture came with.
Damage LastDamage(HWND hwnd);
// Called on the showing thread each time a window has shown a new picture, so a run
// can be stepped picture by picture. One hook; nullptr removes it; Shutdown drops it.
void SetShowHook(std::function<void(HWND)> hook);

}  // namespace platform::headless
