// A small software synthesiser: renders a tune's notes with chiptune-style voices
// into mono samples, optionally wrapping note tails around for a seamless loop.
#pragma once

#include <vector>

#include "tunes.h"

namespace assetgen {

inline constexpr int kSampleRate = 22050;

std::vector<float> RenderTune(const Tune& tune, bool loop);

// Scales samples so that the loudest one reaches peak.
void Normalize(std::vector<float>& samples, float peak);

// Deterministic white noise in -1..1.
class Noise {
public:
    float Next();

private:
    unsigned state_ = 0x12345678u;
};

}  // namespace assetgen
