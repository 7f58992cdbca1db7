// A RIFF/WAVE file with a PCM fmt chunk and one data chunk.
#include "wav_writer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>

namespace scenario {
namespace {

// Little-endian, as WAV requires: the low byte comes first.
void Put16(std::string& out, uint16_t v) {
    out += static_cast<char>(v & 255);
    out += static_cast<char>(v >> 8);
}

// The low half comes first, so 0x12345678 is written as the bytes 78 56 34 12.
void Put32(std::string& out, uint32_t v) {
    Put16(out, static_cast<uint16_t>(v & 0xFFFF));
    Put16(out, static_cast<uint16_t>(v >> 16));
}

}  // namespace

bool WriteWav16(const std::string& path, const std::vector<float>& stereo, int rate) {
    constexpr uint16_t kChannels = 2;
    constexpr uint16_t kBytesPerSample = 2;
    // stereo holds both channels interleaved, so each element is one 2-byte sample. One second at
    // 48000 Hz is 96000 elements, or 192000 bytes.
    const uint32_t dataBytes = static_cast<uint32_t>(stereo.size() * kBytesPerSample);
    std::string out;
    out.reserve(44 + dataBytes);
    out += "RIFF";
    // The RIFF size counts everything after these 8 bytes: the 36 header bytes that follow plus
    // the data.
    Put32(out, 36 + dataBytes);
    out += "WAVEfmt ";
    Put32(out, 16);
    Put16(out, 1);
    Put16(out, kChannels);
    Put32(out, static_cast<uint32_t>(rate));
    Put32(out, static_cast<uint32_t>(rate) * kChannels * kBytesPerSample);
    Put16(out, kChannels * kBytesPerSample);
    Put16(out, 16);
    out += "data";
    Put32(out, dataBytes);
    for (float sample : stereo) {
        // The sample is clamped and then scaled symmetrically, so -1 gives -32767 and 1 gives
        // 32767.
        const long v = std::lround(std::clamp(sample, -1.0f, 1.0f) * 32767.0f);
        Put16(out, static_cast<uint16_t>(static_cast<int16_t>(v)));
    }
    std::ofstream file(path, std::ios::binary);
    file.write(out.data(), static_cast<std::streamsize>(out.size()));
    // Returns false when the file could not be opened or written.
    return static_cast<bool>(file);
}

}  // namespace scenario
