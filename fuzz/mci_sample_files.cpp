// Sample files for the MCI command fuzzing: short WAV tones, a short MIDI tune, a
// short (silent) MP3, and files that no player accepts.
#include "mci_sample_files.h"

#include <cmath>
#include <cstdint>
#include <mutex>

#include "scratch_files.h"

using namespace std::string_literals;

namespace {

std::string Le(uint32_t value, int bytes) {
    std::string out;
    for (int i = 0; i < bytes; ++i) out += static_cast<char>((value >> (8 * i)) & 0xFF);
    return out;
}

std::string Be(uint32_t value, int bytes) {
    std::string out;
    for (int i = bytes - 1; i >= 0; --i) out += static_cast<char>((value >> (8 * i)) & 0xFF);
    return out;
}

// A PCM WAV file of a 440 Hz tone.
std::string ToneWav(uint16_t channels, uint16_t bits, uint32_t rate, uint32_t frames) {
    std::string samples;
    for (uint32_t i = 0; i < frames; ++i) {
        const double value = 0.5 * std::sin(2 * M_PI * 440 * i / rate);
        for (uint16_t c = 0; c < channels; ++c) {
            samples += bits == 8 ? Le(static_cast<uint32_t>(std::lround(128 + 127 * value)), 1)
                                 : Le(static_cast<uint16_t>(static_cast<int16_t>(std::lround(32767 * value))), 2);
        }
    }
    const uint32_t align = channels * bits / 8;
    const std::string format = Le(1, 2) + Le(channels, 2) + Le(rate, 4) + Le(rate * align, 4) + Le(align, 2) +
                               Le(bits, 2);
    const std::string chunks = "fmt " + Le(16, 4) + format + "data" + Le(static_cast<uint32_t>(samples.size()), 4) +
                               samples;
    return "RIFF" + Le(static_cast<uint32_t>(4 + chunks.size()), 4) + "WAVE" + chunks;
}

// Two notes of 30 ms each at 480 ticks per beat and 500000 us per beat.
std::string Tune() {
    const std::string track = "\x00\xFF\x51\x03\x07\xA1\x20"s + "\x00\x90\x3C\x64"s + "\x1D\x80\x3C\x00"s +
                              "\x00\x90\x40\x64"s + "\x1D\x80\x40\x00"s + "\x00\xFF\x2F\x00"s;
    return "MThd" + Be(6, 4) + Be(0, 2) + Be(1, 2) + Be(480, 2) + "MTrk" + Be(static_cast<uint32_t>(track.size()), 4) +
           track;
}

// Four MPEG-1 layer III frames, 32 kbit/s, 44.1 kHz, mono, with empty granules.
std::string SilentMp3() {
    std::string frames;
    for (int i = 0; i < 4; ++i) frames += "\xFF\xFB\x10\xC0"s + std::string(100, '\0');
    return frames;
}

void Write(const std::string& name, const std::string& bytes) { WriteScratchFile(name, bytes.data(), bytes.size()); }

void WriteAll() {
    Write("tone.wav", ToneWav(1, 16, 22050, 882));
    Write("tone8.wav", ToneWav(2, 8, 11025, 331));
    Write("tune.mid", Tune());
    Write("tone.mp3", SilentMp3());
    Write("broken.wav", "RIFF\x04\x00\x00\x00WAVE"s);
    Write("broken.mid", "MThd\x00\x00\x00\x06\x00\x00\x00\x01\x01\xE0MTrk\xFF\xFF\xFF\xFF"s);
    Write("notes.txt", "not a sound");
}

}  // namespace

const std::string& MciSampleFolder() {
    static std::once_flag once;
    std::call_once(once, WriteAll);
    return ScratchFolder();
}
