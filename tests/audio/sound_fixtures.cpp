// Builders of WAV and MIDI bytes for the audio tests.
#include "audio/sound_fixtures.h"

#include <algorithm>
#include <cmath>

namespace fixtures {

// Little-endian: the low byte comes first.
std::string U16(uint16_t value) {
    return {static_cast<char>(value & 0xFF), static_cast<char>(value >> 8)};
}

std::string U32(uint32_t value) { return U16(static_cast<uint16_t>(value)) + U16(static_cast<uint16_t>(value >> 16)); }

// Lets a test declare a size that differs from the body. An odd body gets one pad byte that the
// size does not count: a 3-byte body becomes 4 + 4 + 3 + 1 = 12 bytes with a size field of 3.
std::string ChunkDeclaring(const std::string& id, uint32_t declaredSize, const std::string& body) {
    std::string chunk = id + U32(declaredSize) + body;
    if (body.size() % 2 == 1) chunk += '\0';
    return chunk;
}

std::string Chunk(const std::string& id, const std::string& body) {
    return ChunkDeclaring(id, static_cast<uint32_t>(body.size()), body);
}

std::string Riff(const std::string& chunks) {
    // The RIFF size counts the "WAVE" tag plus all the chunks.
    return "RIFF" + U32(static_cast<uint32_t>(4 + chunks.size())) + "WAVE" + chunks;
}

std::string FormatBody(uint16_t tag, uint16_t channels, uint32_t rate, uint16_t bits) {
    // Block align is bytes per frame, for example 2 x 16 / 8 = 4; the byte rate is then rate x
    // align, so 44100 x 4 = 176400.
    const auto align = static_cast<uint16_t>(channels * bits / 8);
    return U16(tag) + U16(channels) + U32(rate) + U32(rate * align) + U16(align) + U16(bits);
}

std::string Tone(uint16_t channels, uint16_t bits, uint32_t rate, double seconds, double hz, double amplitude) {
    // The frame count is rounded: 0.2 s at 22050 Hz gives 4410 frames.
    const auto frames = static_cast<size_t>(std::lround(seconds * rate));
    std::string bytes;
    for (size_t i = 0; i < frames; ++i) {
        const double value = amplitude * std::sin(2 * M_PI * hz * static_cast<double>(i) / rate);
        for (uint16_t c = 0; c < channels; ++c) {
            if (bits == 8) {
                // 8-bit samples are unsigned around 128, and the clamp keeps values in 0 to 255.
                bytes += static_cast<char>(std::clamp<long>(std::lround(128 + 127 * value), 0, 255));
            } else {
                // 16-bit samples are signed; the cast keeps the two's-complement bits, which U16
                // writes low byte first.
                bytes += U16(static_cast<uint16_t>(static_cast<int16_t>(std::lround(32767 * value))));
            }
        }
    }
    return bytes;
}

std::string ToneWav(uint16_t channels, uint16_t bits, uint32_t rate, double seconds, double hz, double amplitude) {
    return Riff(Chunk("fmt ", FormatBody(1, channels, rate, bits)) +
                Chunk("data", Tone(channels, bits, rate, seconds, hz, amplitude)));
}

namespace {

std::string Be16(uint16_t value) { return {static_cast<char>(value >> 8), static_cast<char>(value & 0xFF)}; }
std::string Be32(uint32_t value) { return Be16(static_cast<uint16_t>(value >> 16)) + Be16(static_cast<uint16_t>(value)); }

// Seven bits per byte, most significant group first, with the high bit set on every byte but the
// last: 480 becomes 0x83 0x60.
std::string VarLength(uint32_t value) {
    std::string out(1, static_cast<char>(value & 0x7F));
    while (value >>= 7) out.insert(out.begin(), static_cast<char>(0x80 | (value & 0x7F)));
    return out;
}

}  // namespace

std::string MidiTune(const std::vector<uint8_t>& keys, uint32_t lengthTicks) {
    std::vector<std::vector<uint8_t>> chords;
    for (uint8_t key : keys) chords.push_back({key});
    return MidiChords(chords, lengthTicks);
}

std::string MidiChords(const std::vector<std::vector<uint8_t>>& chords, uint32_t lengthTicks) {
    std::string track;
    // At 500000 us per beat and 480 ticks per beat, one tick is about 1.04 ms, so 480 ticks last
    // 0.5 s.
    track += VarLength(0) + "\xFF\x51\x03\x07\xA1\x20";  // tempo: 500000 us per beat
    track += VarLength(0) + std::string("\xC0\x00", 2);   // program 0
    for (const std::vector<uint8_t>& chord : chords) {
        for (uint8_t key : chord) track += VarLength(0) + std::string("\x90") + static_cast<char>(key) + "\x64";
        for (size_t i = 0; i < chord.size(); ++i) {
            // Only the first note-off carries the delay, so all keys of a chord end together and
            // the next chord starts right after.
            track += VarLength(i == 0 ? lengthTicks : 0) + std::string("\x80") + static_cast<char>(chord[i]) +
                     std::string(1, '\0');
        }
    }
    track += VarLength(0) + std::string("\xFF\x2F\x00", 3);
    // Format 0, one track, 480 ticks per quarter note.
    const std::string header = "MThd" + Be32(6) + Be16(0) + Be16(1) + Be16(480);
    return header + "MTrk" + Be32(static_cast<uint32_t>(track.size())) + track;
}

double Rms(const std::vector<float>& stereo, size_t fromFrame, size_t toFrame) {
    // The range is clipped to the recorded frames, and an empty range gives 0. Both channels are
    // averaged together.
    toFrame = std::min(toFrame, stereo.size() / 2);
    if (fromFrame >= toFrame) return 0;
    double sum = 0;
    for (size_t i = 2 * fromFrame; i < 2 * toFrame; ++i) sum += double{stereo[i]} * stereo[i];
    return std::sqrt(sum / static_cast<double>(2 * (toFrame - fromFrame)));
}

}  // namespace fixtures
