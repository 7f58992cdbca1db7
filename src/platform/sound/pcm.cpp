// Conversion of 8- and 16-bit PCM at any supported rate to the mixer's format.
#include "platform/sound/pcm.h"

#include "platform/sound/mixer.h"

namespace platform::sound {
namespace {

// Both widths are little-endian. 8-bit samples are unsigned and centred on 128, so 0 gives -1.0,
// 128 gives 0 and 255 gives about 0.992; 16-bit samples are signed and divided by 32768.
float SampleAt(const uint8_t* p, int bits) {
    if (bits == 8) return (static_cast<float>(p[0]) - 128.0f) / 128.0f;
    const auto value = static_cast<int16_t>(static_cast<uint16_t>(p[0] | (p[1] << 8)));
    return static_cast<float>(value) / 32768.0f;
}

}  // namespace

bool IsPlayable(const PcmFormat& format) {
    return (format.channels == 1 || format.channels == 2) &&
           (format.bitsPerSample == 8 || format.bitsPerSample == 16) && format.rate >= kMinRate &&
           format.rate <= kMaxRate;
}

// Rounds up: 1 frame at 44100 Hz gives (48000 + 44099) / 44100 = 2 mix frames, and 22050 frames at
// 22050 Hz give 48000.
uint64_t MixFramesFor(uint64_t sourceFrames, int rate) {
    const auto r = static_cast<uint64_t>(rate);
    return (sourceFrames * kMixRate + r - 1) / r;
}

// Rounds down, so 2 mix frames at 44100 Hz give 88200 / 48000 = 1 source frame.
uint64_t SourceFramesFor(uint64_t mixFrames, int rate) {
    return mixFrames * static_cast<uint64_t>(rate) / kMixRate;
}

// The format must be playable, since a zero frame size or rate would divide by zero. A trailing
// partial frame is dropped, and zero frames give an empty sound rather than null. With ResultsOnly
// only the frame count is set, so timing stays the same without samples.
MixSamples ConvertToMix(const uint8_t* bytes, size_t byteCount, const PcmFormat& format) {
    const size_t frameBytes = BytesPerFrame(format);
    const size_t sampleBytes = static_cast<size_t>(format.bitsPerSample / 8);
    const size_t sourceFrames = byteCount / frameBytes;
    if (MixFramesFor(sourceFrames, format.rate) > kMaxMixFrames) return nullptr;
    auto mixed = std::make_shared<MixSound>();
    if (sourceFrames == 0) return mixed;
    mixed->frames = MixFramesFor(sourceFrames, format.rate);
    if (options::ResultsOnly()) return mixed;
    // Widens the input to stereo first, copying mono to both channels.
    std::vector<float> source(sourceFrames * 2);
    for (size_t i = 0; i < sourceFrames; ++i) {
        const uint8_t* frame = bytes + i * frameBytes;
        const float left = SampleAt(frame, format.bitsPerSample);
        const float right = format.channels == 2 ? SampleAt(frame + sampleBytes, format.bitsPerSample) : left;
        source[2 * i] = left;
        source[2 * i + 1] = right;
    }
    const uint64_t outFrames = mixed->frames;
    std::vector<float>& out = mixed->samples;
    out.resize(outFrames * 2);
    const auto rate = static_cast<uint64_t>(format.rate);
    // Linear interpolation: output frame i lies at i*rate/48000 source frames. For example, at
    // 24000 Hz and i = 3, pos is 72000, giving at = 1 and t = 0.5, halfway between frames 1 and 2.
    // At the last source frame, next stays equal to at.
    for (uint64_t i = 0; i < outFrames; ++i) {
        const uint64_t pos = i * rate;  // in 1/kMixRate source frames
        const size_t at = static_cast<size_t>(pos / kMixRate);
        const size_t next = at + 1 < sourceFrames ? at + 1 : at;
        const float t = static_cast<float>(pos % kMixRate) / static_cast<float>(kMixRate);
        for (int c = 0; c < 2; ++c) {
            const float a = source[2 * at + c];
            const float b = source[2 * next + c];
            out[2 * i + c] = a + (b - a) * t;
        }
    }
    return mixed;
}

}  // namespace platform::sound
