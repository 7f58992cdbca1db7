// Op: the opening's thread. Its argument is the controller's _GameWindow; it draws the
// timed picture story with its voices and tune into the record's memory DC until the
// record's phase leaves 0 or the window goes away, and returns 1.
#pragma once

#include "frontend/game_window.h"
#include "platform/core/win_types.h"

DWORD Op(void* vdParam);
