// Small sound files built in memory for the audio tests and the benchmark: WAV files
// chunk by chunk, PCM tones, and standard MIDI files of a known length.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace fixtures {

// Little-endian integers as bytes.
std::string U16(uint16_t value);
std::string U32(uint32_t value);

// A RIFF chunk: id, size (the body's length unless given), body, pad byte when odd.
std::string Chunk(const std::string& id, const std::string& body);
std::string ChunkDeclaring(const std::string& id, uint32_t declaredSize, const std::string& body);
// "RIFF", size, "WAVE", then the chunks.
std::string Riff(const std::string& chunks);
// The 16-byte body of a format chunk (block align and byte rate derived).
std::string FormatBody(uint16_t tag, uint16_t channels, uint32_t rate, uint16_t bits);

// A sine tone as PCM bytes: 8-bit unsigned or 16-bit signed, every channel alike.
std::string Tone(uint16_t channels, uint16_t bits, uint32_t rate, double seconds, double hz, double amplitude);
// A complete PCM WAV file holding a tone.
std::string ToneWav(uint16_t channels, uint16_t bits, uint32_t rate, double seconds, double hz = 440,
                    double amplitude = 0.5);

// A format-0 MIDI file at 120 beats per minute, 480 ticks per beat (one tick is
// 1/960 s): the given notes on channel 0, each lasting lengthTicks, one after the
// other, the last ending on the file's last tick.
std::string MidiTune(const std::vector<uint8_t>& keys, uint32_t lengthTicks);
// The same with chords: each chord's keys sound together, the chords one after the other.
std::string MidiChords(const std::vector<std::vector<uint8_t>>& chords, uint32_t lengthTicks);

// Root mean square of interleaved stereo samples in [fromFrame, toFrame).
double Rms(const std::vector<float>& stereo, size_t fromFrame, size_t toFrame);

}  // namespace fixtures
