// The playback state of one voice over mixer-format samples: position, playing,
// looping. Guarded by the mixer lock.
#pragma once

#include <cstddef>

#include "platform/sound/pcm.h"

namespace platform::sound {

struct Clip {
    size_t position = 0;  // frames at the mixer rate
    bool playing = false;
    bool looping = false;

    // Adds the next frames of the sound into out and advances; with out null, or a
    // sound without samples, advances alone. Returns true when a play that does not
    // loop reached the end during this call.
    bool Mix(float* out, size_t frames, const MixSound& sound);
};

}  // namespace platform::sound
