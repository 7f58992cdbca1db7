// eSpeak NG speech synthesis into memory.
#include "voices.h"

#include <espeak-ng/speak_lib.h>

#include <algorithm>
#include <cstring>
#include <stdexcept>

#include "synth.h"

namespace assetgen {

namespace {

// Buffer that Collect fills during one Speak call and null otherwise, so only one Speak may run at
// a time.
std::vector<float>* gCollected = nullptr;

// Converts 16-bit samples to floats; returning 0 lets synthesis continue.
int Collect(short* wave, int count, espeak_EVENT*) {
    if (wave && gCollected)
        for (int i = 0; i < count; ++i) gCollected->push_back(wave[i] / 32768.0f);
    return 0;
}

void EnsureInitialised() {
    // Runs once; if it throws, the static stays uninitialised and the next call tries again.
    static const bool ready = [] {
        const int rate = espeak_Initialize(AUDIO_OUTPUT_SYNCHRONOUS, 0, nullptr, espeakINITIALIZE_DONT_EXIT);
        // Samples are used without resampling, so eSpeak's rate must equal kSampleRate.
        if (rate != kSampleRate) throw std::runtime_error("eSpeak NG is unavailable or not at 22050 Hz");
        espeak_SetSynthCallback(Collect);
        return true;
    }();
    (void)ready;
}

}  // namespace

std::vector<float> Speak(const std::string& utf8, const SpeechStyle& style) {
    EnsureInitialised();
    if (espeak_SetVoiceByName(style.voice) != EE_OK)
        throw std::runtime_error(std::string("eSpeak NG has no voice ") + style.voice);
    espeak_SetParameter(espeakPITCH, style.pitch, 0);
    espeak_SetParameter(espeakRANGE, style.range, 0);
    espeak_SetParameter(espeakRATE, style.rate, 0);
    std::vector<float> samples;
    gCollected = &samples;
    // The size includes the terminating null. In synchronous mode Collect receives the audio
    // during these calls.
    espeak_Synth(utf8.c_str(), utf8.size() + 1, 0, POS_CHARACTER, 0, espeakCHARS_UTF8, nullptr, nullptr);
    espeak_Synchronize();
    gCollected = nullptr;
    // Trim silence at both ends, then fade the edges.
    auto loud = [](float s) { return std::abs(s) > 0.01f; };
    const auto first = std::find_if(samples.begin(), samples.end(), loud);
    const auto last = std::find_if(samples.rbegin(), samples.rend(), loud).base();
    // With no sample above 0.01, first is end and last is begin, so silence throws.
    if (first >= last) throw std::runtime_error("eSpeak NG produced silence for " + utf8);
    std::vector<float> out(first, last);
    // Up to 220 samples (10 ms), or a quarter of very short clips.
    const size_t fade = std::min<size_t>(out.size() / 4, 220);
    for (size_t i = 0; i < fade; ++i) {
        const float g = static_cast<float>(i) / fade;
        out[i] *= g;
        out[out.size() - 1 - i] *= g;
    }
    // Appends 0.1 s of silence, 2205 samples.
    out.resize(out.size() + kSampleRate / 10, 0.0f);
    Normalize(out, 0.85f);
    return out;
}

}  // namespace assetgen
