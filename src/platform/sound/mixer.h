// The one mixer of the process: 48 kHz stereo float. Sources add themselves and are
// mixed on every Render call, which the sound output makes (the audio device's
// callback, or the virtual clock as time passes). One mutex guards the mixer and the
// playback state of every source; it is held for short work only.
#pragma once

#include <cstddef>
#include <cstdint>
#include <mutex>

#include "platform/core/options.h"
#include "platform/core/win_types.h"

namespace platform::sound {

constexpr int kMixRate = 48000;
constexpr int kMixChannels = 2;

// Something that makes sound. Mix runs with the mixer lock held and adds its frames
// (interleaved stereo) into out; with out null it moves on by as many frames, just as
// it would have, without making them. Its channel's volume applies to it.
class Source {
public:
    virtual ~Source() = default;
    virtual void Mix(float* out, size_t frames) = 0;
    virtual options::Channel VolumeChannel() const = 0;
};

// The lock that guards the mixer and every source's playback state.
std::mutex& MixerMutex();

// Sources register for as long as they live; after Remove returns, the source is
// never touched again. Both take the mixer lock.
void AddSource(Source* source);
void RemoveSource(Source* source);

// Fills out with frames of mixed sound (interleaved stereo, each source scaled by its
// channel's gain, clipped to [-1, 1]) and then posts the window messages the sources
// queued while mixing. With out null the sources move on by the frames, posting the
// same messages, but no sound is made.
void Render(float* out, size_t frames);

// How many frames Render has made since the process started: the sound's own clock.
uint64_t RenderedFrames();

// Called by sources inside Mix (lock held): a message to post once mixing is done.
void QueuePost(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace platform::sound
