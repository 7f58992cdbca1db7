// MP3 decoding with libmpg123, for the MCI player.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/sound/pcm.h"

namespace platform::sound {

// Decodes a whole MP3 file held in memory to the mixer's format, at the file's own
// rate and length. Null (with *why set) when nothing decodes.
MixSamples DecodeMp3(const uint8_t* bytes, size_t size, std::string* why);

}  // namespace platform::sound
