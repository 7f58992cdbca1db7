// The front-end controller's own entry besides MyFrame::WindowProc (both are built into
// the game library).
#pragma once

#include "frontend/game_window.h"

// Ends the current visit to the front end at once: stops the screen thread that runs,
// waits for it, and releases the off-screen picture and the click sound. The next
// message the controller receives sets the front end up again. Used when the window
// closes during the opening or the title, and by tools that start play directly.
void CloseFrontEnd();

class MyFrame;

// Starts play in a new frame without the opening and the title (a replay): the front end
// is closed and play starts as the title's start item starts it, so the messages the
// window receives meanwhile do not set the front end up again.
void StartPlayAtOnce(MyFrame& frame);

// The record the controller shares with the screen threads, for tools to read.
const _GameWindow& FrontEndRecord();
