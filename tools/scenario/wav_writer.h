// Writes the mixer's output (interleaved stereo floats at 48 kHz) as a 16-bit WAV file.
#pragma once

#include <string>
#include <vector>

namespace scenario {

bool WriteWav16(const std::string& path, const std::vector<float>& stereo, int rate);

}  // namespace scenario
