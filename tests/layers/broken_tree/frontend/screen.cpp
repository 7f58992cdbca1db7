// A front-end screen of a tree that breaks the order of the layers: it includes the game.
#include "frontend/screen.h"

#include "platform/core/window.h"
#include "game/my_frame.h"
