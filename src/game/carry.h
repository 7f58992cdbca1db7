// Reading the carried state from the frame and the counts the rules keep between calls,
// and setting it back into them.
#pragma once

#include "game/carried_state.h"

class MyFrame;

// The state the frame and the shared counts hold now.
CarriedState CarriedStateOf(const MyFrame& frame);
// Sets the frame and the shared counts to state.
void Carry(MyFrame& frame, const CarriedState& state);
