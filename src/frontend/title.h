// TITLE: the title screen's thread. Its argument is the controller's _GameWindow; it
// draws the fire, the white band, the title pictures and the two menu items (the one
// chosen by the record's choice highlighted) until the record's window is null or gone.
// Returns 1, or 0xFFFFFFFF at once when the fire's surface cannot be made.
#pragma once

#include "frontend/game_window.h"
#include "platform/core/win_types.h"

DWORD TITLE(void* vdParam);
