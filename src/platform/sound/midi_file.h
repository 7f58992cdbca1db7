// The check of standard MIDI files before they reach the synthesiser's file player,
// which is not made for malformed files: some make it loop for ever.
#pragma once

#include <string>

namespace platform::sound {

// True when bytes are a standard MIDI file the synthesiser plays: a six-byte header of
// format 0 to 2 with metrical timing, then as many "MTrk" chunks as it declares, one
// after the other, each made of whole, well-formed events within its length (up to
// its end-of-track event) that last less than 2^31 ticks, with tempos above zero.
bool IsMidiFile(const std::string& bytes);

}  // namespace platform::sound
