// The layer's WAV reader for the MCI player: a RIFF/WAVE file with "fmt " and "data"
// chunks in any order among others, PCM 8 or 16 bits, mono or stereo.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "platform/sound/pcm.h"

namespace platform::sound {

struct WavData {
    PcmFormat format;
    const uint8_t* samples = nullptr;  // points into the parsed bytes
    size_t sampleBytes = 0;            // whole frames only
};

// Parses a WAV file held in memory. A "data" chunk that declares more than the file
// holds yields the bytes present. Fails (with *why set) on anything it cannot play.
std::optional<WavData> ParseWav(const uint8_t* bytes, size_t size, std::string* why);

}  // namespace platform::sound
