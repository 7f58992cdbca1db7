// Mixing one voice: copy-add its frames, wrap when looping, stop at the end.
#include "platform/sound/clip.h"

#include <algorithm>

namespace platform::sound {

bool Clip::Mix(float* out, size_t frames, const MixSound& sound) {
    if (!playing) return false;
    const auto length = static_cast<size_t>(sound.frames);
    // With no samples there is nothing to read, so the call only advances position as if out were
    // null.
    if (sound.samples.empty()) out = nullptr;
    size_t done = 0;
    while (done < frames) {
        if (position >= length) {
            // Without the length check an empty looping sound would wrap forever with n = 0.
            if (looping && length > 0) {
                position = 0;
            } else {
                playing = false;
                position = length;
                return true;
            }
        }
        // Position is below length here, so n is at least 1; with frames 512, length 1000 and
        // position 900, n is 100, then it wraps and n is 412.
        const size_t n = std::min(frames - done, length - position);
        if (out) {
            const float* from = sound.samples.data() + 2 * position;
            float* to = out + 2 * done;
            for (size_t i = 0; i < 2 * n; ++i) to[i] += from[i];
        }
        position += n;
        done += n;
    }
    // Reports an end that falls exactly on this call's last frame now rather than on the next
    // call.
    if (position >= length && !looping) {
        playing = false;
        return true;
    }
    return false;
}

}  // namespace platform::sound
