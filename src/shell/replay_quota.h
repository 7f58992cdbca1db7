// The quota of a game recorded for tests: after each frame the enemies left in a level
// never exceed it, in the recording and in its replay alike.
#pragma once

#include <cstdint>

class MyFrame;

namespace shell {

// Caps the enemies left in play at quota (none when negative).
void CapRemaining(MyFrame& frame, int32_t quota);

}  // namespace shell
