// Spoken cues of the opening, synthesised by eSpeak NG's Japanese voice.
#pragma once

#include <string>
#include <vector>

namespace assetgen {

struct SpeechStyle {
    const char* voice;  // eSpeak voice name with variant, e.g. "ja+f4"
    int pitch;          // 0..100
    int range;          // 0..100
    int rate;           // words a minute
};

// Mono samples at the synth's sample rate, peak-normalised, with soft ends.
std::vector<float> Speak(const std::string& utf8, const SpeechStyle& style);

}  // namespace assetgen
