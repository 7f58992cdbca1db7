// A checksum of everything the rules step reads and writes: the play flags and counters,
// the enemies, the blocks, the thrower, the grid and the game thread's rand state. Two
// runs that agree on it have played the same game so far.
#pragma once

#include <cstdint>

class MyFrame;

// Called on the game's thread (its rand state is part of the sum).
uint64_t StateChecksum(const MyFrame& frame);
