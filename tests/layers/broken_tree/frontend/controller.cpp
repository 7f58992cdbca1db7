// The front-end controller of a tree that breaks the order of the layers: a member of
// the game's frame, it may include the game.
#include "frontend/controller.h"

#include "game/my_frame.h"
