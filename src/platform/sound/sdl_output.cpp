// The SDL audio device: its callback only renders the mixer into the device's buffer.
#include "platform/sound/sdl_output.h"

#include <SDL.h>

#include "platform/sound/mixer.h"

namespace platform::sound {
namespace {

// Frames per device buffer requested from SDL; the callback is then asked for this many frames at
// a time.
constexpr Uint16 kDeviceFrames = 512;

SDL_AudioDeviceID g_device = 0;

void Callback(void*, Uint8* stream, int length) {
    // SDL passes the buffer length in bytes, so it is divided by the size of one interleaved float
    // frame: 4096 bytes of stereo floats make 512 frames.
    Render(reinterpret_cast<float*>(stream),
           static_cast<size_t>(length) / (sizeof(float) * kMixChannels));
}

}  // namespace

bool OpenSdlDevice(std::string* why) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        *why = SDL_GetError();
        return false;
    }
    SDL_AudioSpec want{};
    want.freq = kMixRate;
    want.format = AUDIO_F32SYS;
    want.channels = kMixChannels;
    want.samples = kDeviceFrames;
    want.callback = Callback;
    SDL_AudioSpec have{};
    // With no changes allowed, SDL delivers exactly the requested spec and converts to the
    // hardware itself, so Render always writes the mixer's own format.
    g_device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (g_device == 0) {
        *why = SDL_GetError();
        // Balances the SDL_InitSubSystem above when no device opens.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    // SDL opens devices paused; unpausing starts the callbacks.
    SDL_PauseAudioDevice(g_device, 0);
    return true;
}

void CloseSdlDevice() {
    // Does nothing when no device is open, so calling it twice leaves the audio subsystem's init
    // count balanced.
    if (g_device == 0) return;
    SDL_CloseAudioDevice(g_device);
    g_device = 0;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

}  // namespace platform::sound
