// Oscillators, envelopes and drum sounds for rendering tunes.
#include "synth.h"

#include <algorithm>
#include <cmath>

namespace assetgen {

namespace {

// Equal temperament from key 69 at 440 Hz: key 81 gives 880 Hz, and key 60 about 261.6 Hz.
double KeyToHz(int key) { return 440.0 * std::pow(2.0, (key - 69) / 12.0); }

// One sample of a voice's waveform at phase p (cycles).
double Wave(Voice voice, double p) {
    const double f = p - std::floor(p);
    switch (voice) {
        // A 25% pulse plus a half-strength square gives three levels: 0.75 for the first quarter,
        // -0.25 for the second and -0.75 for the second half.
        case Voice::Lead: return (f < 0.25 ? 1.0 : -1.0) * 0.5 + (f < 0.5 ? 0.25 : -0.25);
        case Voice::Bass: return f < 0.5 ? 4 * f - 1 : 3 - 4 * f;  // triangle
        // Chords and any other voice; RenderTune never calls this for drums.
        default: return f < 0.5 ? 0.6 : -0.6;                        // chords: soft square
    }
}

// Attack, decay to sustain, then release after the note's length.
double Envelope(Voice voice, double t, double length) {
    // For Lead at t = 0.1 s the level is in decay: 1 - 0.3 * 0.095 / 0.15 = 0.81.
    const double attack = 0.005, decay = voice == Voice::Chords ? 0.08 : 0.15;
    const double sustain = voice == Voice::Chords ? 0.35 : 0.7, release = 0.06;
    double level;
    if (t < attack) level = t / attack;
    else if (t < attack + decay) level = 1 - (1 - sustain) * (t - attack) / decay;
    else level = sustain;
    // Past the note's length the level falls linearly to zero over 0.06 s, from wherever it had
    // reached.
    if (t > length) level *= std::max(0.0, 1 - (t - length) / release);
    return level;
}

double VoiceGain(Voice voice) {
    switch (voice) {
        case Voice::Lead: return 0.22;
        case Voice::Bass: return 0.30;
        case Voice::Chords: return 0.07;
        default: return 0.35;
    }
}

// Drum hits: a kick is a falling sine, a snare and hats are shaped noise.
std::vector<float> Drum(int key, Noise& noise) {
    // Any key other than kick, snare or crash, such as the closed hat, is a 50 ms tick.
    const double seconds = key == kKick ? 0.18 : key == kSnare ? 0.16 : key == kCrash ? 0.9 : 0.05;
    std::vector<float> out(static_cast<size_t>(seconds * kSampleRate));
    double phase = 0, lowpassed = 0;
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        // The time constant is 30% of the hit's length, so at its end the level is about 0.036.
        const double decay = std::exp(-t / (seconds * 0.3));
        double v = 0;
        if (key == kKick) {
            phase += (50 + 120 * std::exp(-t * 30)) / kSampleRate;
            v = std::sin(2 * M_PI * phase) * decay;
        } else if (key == kSnare) {
            phase += 190.0 / kSampleRate;
            v = (noise.Next() * 0.7 + std::sin(2 * M_PI * phase) * 0.4) * decay;
        } else {
            const double n = noise.Next();
            // Subtracting a one-pole lowpass leaves the noise's high part for hats and crash.
            lowpassed += (n - lowpassed) * 0.5;
            v = (n - lowpassed) * decay * (key == kCrash ? 0.5 : 0.8);
        }
        out[i] = static_cast<float>(v);
    }
    return out;
}

}  // namespace

float Noise::Next() {
    // A 32-bit linear congruential step, wrapping modulo 2^32. A fresh Noise per render makes each
    // run's output the same.
    state_ = state_ * 1664525u + 1013904223u;
    // The top 24 bits less 2^23 span -2^23 to 2^23-1, which divides into [-1, 1).
    return static_cast<float>(static_cast<int>(state_ >> 8) - (1 << 23)) / static_cast<float>(1 << 23);
}

std::vector<float> RenderTune(const Tune& tune, bool loop) {
    const double secondsPerBeat = 60.0 / tune.beatsPerMinute;
    // For the play loop, 48 beats at 120 a minute give 24 s, or 529200 samples.
    const size_t length = static_cast<size_t>(tune.lengthBeats * secondsPerBeat * kSampleRate);
    // A one-shot gets an extra second of room for tails, while a loop is exactly its length.
    std::vector<float> out(length + (loop ? 0 : kSampleRate));
    Noise noise;
    auto add = [&](size_t at, double value) {
        // In a loop, tails past the end wrap onto its start; otherwise samples beyond the buffer
        // are dropped.
        if (loop) at %= length;
        if (at < out.size()) out[at] += static_cast<float>(value);
    };
    for (const Note& note : tune.notes) {
        const size_t start = static_cast<size_t>(note.beat * secondsPerBeat * kSampleRate);
        const double gain = VoiceGain(note.voice) * note.velocity / 127.0;
        // A drum hit keeps its own length and ignores the note's.
        if (note.voice == Voice::Drums) {
            const std::vector<float> hit = Drum(note.key, noise);
            for (size_t i = 0; i < hit.size(); ++i) add(start + i, hit[i] * gain);
            continue;
        }
        const double seconds = note.length * secondsPerBeat;
        const double hz = KeyToHz(note.key);
        // The extra 0.07 s beyond the note covers the envelope's 0.06 s release.
        const size_t count = static_cast<size_t>((seconds + 0.07) * kSampleRate);
        for (size_t i = 0; i < count; ++i) {
            const double t = static_cast<double>(i) / kSampleRate;
            // After 150 ms the lead's frequency wobbles by 0.4% either way at 5.5 Hz.
            const double vibrato = note.voice == Voice::Lead && t > 0.15 ? 0.004 * std::sin(2 * M_PI * 5.5 * t) : 0;
            add(start + i, Wave(note.voice, hz * t * (1 + vibrato)) * Envelope(note.voice, t, seconds) * gain);
        }
    }
    return out;
}

void Normalize(std::vector<float>& samples, float peak) {
    float loudest = 0;
    for (float s : samples) loudest = std::max(loudest, std::abs(s));
    // Empty or all-silent input is left unchanged rather than divided by zero.
    if (loudest <= 0) return;
    for (float& s : samples) s *= peak / loudest;
}

}  // namespace assetgen
