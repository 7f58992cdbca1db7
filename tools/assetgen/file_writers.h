// Byte encoders of the pack's file formats: 24-bit BMP, 8-bit RGB PNG (libpng),
// 16-bit PCM WAV, Standard MIDI File and (through LAME) MP3.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace assetgen {

// Pixels as 0xRRGGBB, top-down, into a bottom-up 24-bit BMP.
std::string EncodeBmp(int width, int height, const std::vector<uint32_t>& rgb);

// The same pixels as an 8-bit RGB PNG, the same bytes for the same pixels. Rows are
// left unfiltered: on flat colours and a colour key, deflate then finds whole rows
// repeated, which packs smaller and faster than libpng's adaptive filters.
std::string EncodePng(int width, int height, const std::vector<uint32_t>& rgb);

// Mono samples in -1..1, clipped, into a 16-bit PCM WAV.
std::string EncodeWav(const std::vector<float>& samples, int sampleRate);

// The same samples as a constant-bit-rate MP3 without tags.
std::string EncodeMp3(const std::vector<float>& samples, int sampleRate);

// One MIDI event at an absolute tick.
struct MidiEvent {
    uint32_t tick;
    std::vector<uint8_t> bytes;
};

// A format-0 Standard MIDI File; events need not be sorted (stable by tick).
std::string EncodeMidi(int ticksPerQuarter, std::vector<MidiEvent> events);

// Writes bytes to a file, creating its directories; throws on failure.
void WriteFileBytes(const std::string& path, const std::string& bytes);

}  // namespace assetgen
