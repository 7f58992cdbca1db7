// What the rest of the platform layer asks of the windows, beyond the calls the game
// makes (platform/core/window.h).
#pragma once

#include <cstdint>

#include "platform/core/win_types.h"

namespace platform {

// How many times InvalidateRect has asked for the window to be painted (a way to tell
// a worker thread's new picture from a repaint).
uint64_t PaintRequestCount(HWND hwnd);

// Client size of a live window, or false. Either pointer may be null.
bool ClientSize(HWND hwnd, int* width, int* height);

// Thread that created the windows (the one whose queue PeekMessageA reads).
bool OnWindowThread();

// Called with each window as it is destroyed, once its procedure has seen WM_DESTROY, to
// let go of what other parts keep for it (its shown picture, its client picture); null:
// nothing.
void SetWindowForgetter(void (*forget)(HWND));

// A window showed a picture: a message pump that polls on need not wait yet.
void NoteShown();

// Forget every window, class and queued message (used between test cases).
void ResetWindows();

}  // namespace platform
