// One open MCI device: a decoded WAV or MP3 clip, or a MIDI tune, in the mixer, with
// its pending end-of-play notification. Every member function takes the mixer lock.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/sound/clip.h"
#include "platform/sound/midi_tune.h"
#include "platform/sound/mixer.h"
#include "platform/sound/pcm.h"

namespace platform::sound {

class MciDevice : public Source {
public:
    // Reads and decodes the file, choosing the player by its extension. Null, with
    // *why set, when it cannot be played.
    static std::unique_ptr<MciDevice> Open(const std::string& path, LPARAM deviceId, std::string* why);
    ~MciDevice() override;

    // Plays from the current position; notifyTo, when given, hears of the end. A play
    // waiting for its end that a command cuts short hears MCI_NOTIFY_SUPERSEDED (a new
    // play with notify) or MCI_NOTIFY_ABORTED (anything else).
    void Play(std::optional<HWND> notifyTo);
    void SeekToStart();
    void Stop();
    // Leaves the mixer; the device is silent from then on.
    void Close();

    void Mix(float* out, size_t frames) override;
    options::Channel VolumeChannel() const override { return options::Channel::Music; }

private:
    MciDevice(LPARAM deviceId, MixSamples clip, std::unique_ptr<MidiTune> tune);
    void Cut(WPARAM code);  // posts to the waiting play, if any; mixer lock held
    void Halt();            // mixer lock held

    LPARAM deviceId_;
    MixSamples samples_;               // WAV and MP3
    Clip clip_;
    std::unique_ptr<MidiTune> tune_;  // MIDI
    std::optional<HWND> notifyTo_;    // the play that waits for its end
    bool inMixer_ = false;
};

}  // namespace platform::sound
