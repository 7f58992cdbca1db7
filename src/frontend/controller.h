// The front-end controller's own entry besides MyFrame::WindowProc (both are built into
// the game library).
#pragma once

#include "frontend/game_window.h"

// Ends the current visit to the front end at once: stops the screen thread that runs,
// waits for it, and releases the off-screen picture and the click sound. The next
// message the controller receives sets the front end up again. Used when the window
// closes during the opening or the title, and by tools that start play directly.
void CloseFrontEnd();

// The record the controller shares with the screen threads, for tools to read.
const _GameWindow& FrontEndRecord();
