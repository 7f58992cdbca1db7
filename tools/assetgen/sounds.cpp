// Every sound file of the pack: the play music loop, hit and click effects, the
// game-over tune (WAV and MP3), the ripple, the opening's chime and voices, and the
// opening's tune as a Standard MIDI File.
#include "sounds.h"

#include <cmath>
#include <stdexcept>
#include <string>

#include "file_writers.h"
#include "synth.h"
#include "tunes.h"
#include "voices.h"

namespace assetgen {

namespace {

std::vector<float> Seconds(double s) { return std::vector<float>(static_cast<size_t>(s * kSampleRate)); }

double Time(size_t i) { return static_cast<double>(i) / kSampleRate; }

// A punchy hit: a falling thump under a burst of noise.
std::vector<float> Hit() {
    std::vector<float> out = Seconds(0.35);
    Noise noise;
    double phase = 0;
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = Time(i);
        phase += (60 + 260 * std::exp(-t * 25)) / kSampleRate;
        out[i] = static_cast<float>(std::sin(2 * M_PI * phase) * std::exp(-t * 9) +
                                    noise.Next() * 0.8 * std::exp(-t * 40));
    }
    Normalize(out, 0.9f);
    return out;
}

// A short menu click.
std::vector<float> Click() {
    std::vector<float> out = Seconds(0.04);
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = Time(i);
        out[i] = static_cast<float>((std::fmod(t * 1800, 1.0) < 0.5 ? 0.6 : -0.6) * std::exp(-t * 120));
    }
    return out;
}

// A water drop and its spreading ripples.
std::vector<float> Ripple() {
    std::vector<float> out = Seconds(1.6);
    for (int echo = 0; echo < 5; ++echo) {
        const size_t start = static_cast<size_t>(echo * 0.28 * kSampleRate);
        const double gain = 0.8 * std::pow(0.55, echo);
        double phase = 0;
        for (size_t i = 0; start + i < out.size() && i < static_cast<size_t>(0.25 * kSampleRate); ++i) {
            const double t = Time(i);
            phase += (500 + 1400 * t / 0.25) / kSampleRate;
            out[start + i] += static_cast<float>(std::sin(2 * M_PI * phase) * gain * std::exp(-t * 14));
        }
    }
    return out;
}

// A two-tone door chime: "pin" then "pon".
std::vector<float> Chime() {
    std::vector<float> out = Seconds(1.5);
    const double tones[2][2] = {{0.0, 1318.5}, {0.45, 1046.5}};
    for (const auto& tone : tones) {
        const size_t start = static_cast<size_t>(tone[0] * kSampleRate);
        for (size_t i = 0; start + i < out.size(); ++i) {
            const double t = Time(i);
            const double v = std::sin(2 * M_PI * tone[1] * t) + 0.3 * std::sin(2 * M_PI * tone[1] * 2.01 * t);
            out[start + i] += static_cast<float>(0.5 * v * std::exp(-t * 3.2) * std::min(1.0, t * 400));
        }
    }
    return out;
}

std::string TuneToMidi(const Tune& tune) {
    constexpr int kTicks = 480;
    std::vector<MidiEvent> events;
    const uint32_t usPerBeat = static_cast<uint32_t>(60000000.0 / tune.beatsPerMinute);
    events.push_back({0, {0xFF, 0x51, 0x03, static_cast<uint8_t>(usPerBeat >> 16),
                          static_cast<uint8_t>(usPerBeat >> 8), static_cast<uint8_t>(usPerBeat)}});
    // Channels: lead trumpet, brass chords, finger bass; drums on channel 10.
    const uint8_t programs[3][2] = {{0, 56}, {1, 61}, {2, 33}};
    for (const auto& p : programs) events.push_back({0, {static_cast<uint8_t>(0xC0 | p[0]), p[1]}});
    for (const Note& n : tune.notes) {
        const uint8_t channel = n.voice == Voice::Lead ? 0 : n.voice == Voice::Chords ? 1 : n.voice == Voice::Bass ? 2 : 9;
        const uint32_t on = static_cast<uint32_t>(std::lround(n.beat * kTicks));
        const uint32_t off = static_cast<uint32_t>(std::lround((n.beat + n.length) * kTicks)) - 1;
        events.push_back({on, {static_cast<uint8_t>(0x90 | channel), static_cast<uint8_t>(n.key),
                               static_cast<uint8_t>(n.velocity)}});
        events.push_back({off, {static_cast<uint8_t>(0x80 | channel), static_cast<uint8_t>(n.key), 0}});
    }
    // The last event lands on the tune's end so players hear the full length.
    events.push_back({static_cast<uint32_t>(tune.lengthBeats * kTicks), {0xB0, 123, 0}});
    return EncodeMidi(kTicks, std::move(events));
}

// The opening's frame rate, which its cue frames count in.
constexpr double kOpeningFps = 59.0;

}  // namespace

void WriteSounds(Pack& pack) {
    std::vector<float> loop = RenderTune(PlayLoopTune(), true);
    Normalize(loop, 0.8f);
    pack.File("sound/oi.wav", EncodeWav(loop, kSampleRate));
    pack.File("sound/owa.wav", EncodeWav(Hit(), kSampleRate));
    pack.File("sound/kachi.wav", EncodeWav(Click(), kSampleRate));
    std::vector<float> gameOver = RenderTune(GameOverTune(), false);
    Normalize(gameOver, 0.8f);
    pack.File("sound/kecha.wav", EncodeWav(gameOver, kSampleRate));
    pack.File("sound/ketya.mp3", EncodeMp3(gameOver, kSampleRate));
    pack.File("sound/hamon.wav", EncodeWav(Ripple(), kSampleRate));
    pack.File("sound/pinpon.wav", EncodeWav(Chime(), kSampleRate));
    pack.File("sound/OP.MID", TuneToMidi(OpeningTune()));

    for (const SpokenLine& line : pack.words().voices) {
        const std::vector<float> samples = Speak(line.text, line.style);
        const double seconds = static_cast<double>(samples.size()) / kSampleRate;
        if (pack.words().voicesFitMoments && seconds > line.frames / kOpeningFps)
            throw std::runtime_error(std::string(line.path) + " lasts " + std::to_string(seconds) +
                                     " s, longer than its moment of " + std::to_string(line.frames) + " frames");
        pack.File(line.path, EncodeWav(samples, kSampleRate));
    }
}

}  // namespace assetgen
