// One WAV input through both WAV readers: the game's SoundBuffer::Load (from a file)
// and the layer's MCI reader with its conversion to the mixer's format.
#pragma once

#include <cstddef>
#include <cstdint>

// Returns what SoundBuffer::Load returned (1 or 0).
int LoadWavInput(const uint8_t* data, size_t size);
