// The playback state of one voice over mixer-format samples: position, playing,
// looping. Guarded by the mixer lock.
#pragma once

#include <cstddef>
#include <vector>

namespace platform::sound {

struct Clip {
    size_t position = 0;  // frames at the mixer rate
    bool playing = false;
    bool looping = false;

    // Adds the next frames of samples into out and advances. Returns true when a
    // play that does not loop reached the end during this call.
    bool Mix(float* out, size_t frames, const std::vector<float>& samples);
};

}  // namespace platform::sound
