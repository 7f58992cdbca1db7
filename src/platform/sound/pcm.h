// PCM sample formats and their conversion to the mixer's format: float stereo at
// the mixer rate, resampled with linear interpolation.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace platform::sound {

struct PcmFormat {
    int channels = 0;       // 1 or 2
    int bitsPerSample = 0;  // 8 (unsigned) or 16 (signed)
    int rate = 0;           // frames per second
};

constexpr int kMinRate = 4000;
constexpr int kMaxRate = 192000;

bool IsPlayable(const PcmFormat& format);
inline size_t BytesPerFrame(const PcmFormat& format) {
    return static_cast<size_t>(format.channels) * static_cast<size_t>(format.bitsPerSample / 8);
}

// A sound at the mixer rate: its length, and its interleaved stereo float frames, which
// are left out when nothing is heard (options::ResultsOnly). Shared read-only.
struct MixSound {
    uint64_t frames = 0;
    std::vector<float> samples;  // 2 × frames values, or none
};
using MixSamples = std::shared_ptr<const MixSound>;

// The longest sound the mixer holds: 46 minutes, 1 GiB of mixer-format samples.
constexpr uint64_t kMaxMixFrames = uint64_t{1} << 27;

// Converts the whole frames in bytes (a trailing partial frame is dropped); when only
// results count, finds the length alone. The format must be playable. Null when the
// result would be longer than kMaxMixFrames.
MixSamples ConvertToMix(const uint8_t* bytes, size_t byteCount, const PcmFormat& format);

// Frames at the mixer rate for a number of source frames, and back.
uint64_t MixFramesFor(uint64_t sourceFrames, int rate);
uint64_t SourceFramesFor(uint64_t mixFrames, int rate);

}  // namespace platform::sound
