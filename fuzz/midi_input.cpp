// The MIDI fuzzing's body: the tune played, stopped, resumed and rewound, under the
// mixer lock as the mixer would call it.
#include "midi_input.h"

#include <algorithm>
#include <mutex>
#include <string>
#include <vector>

#include "platform/sound/mixer.h"

namespace {

using platform::sound::kMixRate;
using platform::sound::MidiTune;

// Mixes up to ms of the tune, or less when it ends; tells whether anything sounded.
bool MixFor(MidiTune& tune, int ms) {
    std::vector<float> out(2 * 1024);
    bool heard = false;
    for (int frames = kMixRate * ms / 1000; frames > 0; frames -= 1024) {
        const size_t n = static_cast<size_t>(std::min(frames, 1024));
        std::fill(out.begin(), out.end(), 0.0f);
        const bool ended = tune.Mix(out.data(), n);
        heard = heard || std::any_of(out.begin(), out.end(), [](float s) { return s != 0.0f; });
        if (ended) break;
    }
    return heard;
}

}  // namespace

int PlayMidiInput(MidiTune& tune, const uint8_t* data, size_t size) {
    std::string smf(reinterpret_cast<const char*>(data), size);
    if (!platform::sound::IsMidiFile(smf)) return 0;
    std::lock_guard lock(platform::sound::MixerMutex());
    tune.Load(std::move(smf));
    tune.Start(0, 1);
    bool heard = MixFor(tune, 400);
    tune.Stop();
    tune.Start(tune.Tick(), 0);
    heard = MixFor(tune, 30) || heard;
    tune.Rewind();
    MixFor(tune, 30);
    return heard ? 1 : 0;
}
