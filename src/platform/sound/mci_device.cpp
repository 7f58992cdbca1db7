// MCI devices: opening by extension, play, seek, stop and close with their
// notifications, and mixing.
#include "platform/sound/mci_device.h"

#include <algorithm>
#include <cctype>

#include "platform/core/file_io.h"
#include "platform/sound/mci.h"
#include "platform/sound/mp3_file.h"
#include "platform/sound/wav_file.h"
#include "platform/core/window.h"

namespace platform::sound {
namespace {

// Largest file Open will read, 256 MiB; it applies to WAV, MP3 and MIDI alike.
constexpr size_t kMaxFileBytes = 256u * 1024 * 1024;

// Gives the lower-cased text after the last dot, or empty when there is no dot or the last dot
// lies in a directory name: "Tune.MID" gives "mid", "a.b/c" gives "".
std::string Extension(const std::string& path) {
    const size_t dot = path.find_last_of('.');
    const size_t slash = path.find_last_of("/\\");
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return {};
    std::string ext = path.substr(dot + 1);
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
    return ext;
}

}  // namespace

// The extension alone picks the decoder, before any byte is read. WAV and MP3 yield a device with
// samples and a null tune, and MIDI the reverse; every other method tells the two kinds apart by
// whether tune_ is set.
std::unique_ptr<MciDevice> MciDevice::Open(const std::string& path, LPARAM deviceId, std::string* why) {
    const std::string ext = Extension(path);
    if (ext != "wav" && ext != "mp3" && ext != "mid" && ext != "midi") {
        *why = "no player for this kind of file";
        return nullptr;
    }
    auto bytes = ReadFileBytes(path, kMaxFileBytes, why);
    if (!bytes) return nullptr;
    const auto* data = reinterpret_cast<const uint8_t*>(bytes->data());
    if (ext == "wav") {
        auto wav = ParseWav(data, bytes->size(), why);
        if (!wav) return nullptr;
        MixSamples samples = ConvertToMix(wav->samples, wav->sampleBytes, wav->format);
        // ConvertToMix returns null only when the clip would exceed kMaxMixFrames.
        if (!samples) *why = "too long to play";
        return samples ? std::unique_ptr<MciDevice>(new MciDevice(deviceId, std::move(samples), nullptr)) : nullptr;
    }
    if (ext == "mp3") {
        // DecodeMp3 fills *why itself when it fails.
        MixSamples samples = DecodeMp3(data, bytes->size(), why);
        return samples ? std::unique_ptr<MciDevice>(new MciDevice(deviceId, std::move(samples), nullptr)) : nullptr;
    }
    // Only files that pass the check reach the synthesiser's file player, which can loop for ever
    // on malformed ones.
    if (!IsMidiFile(*bytes)) {
        *why = "not a standard MIDI file";
        return nullptr;
    }
    // The MidiTune constructor loads the soundfont, which must happen without the mixer lock; Open
    // holds none.
    auto tune = std::make_unique<MidiTune>();
    tune->Load(std::move(*bytes));
    return std::unique_ptr<MciDevice>(new MciDevice(deviceId, nullptr, std::move(tune)));
}

MciDevice::MciDevice(LPARAM deviceId, MixSamples samples, std::unique_ptr<MidiTune> tune)
    : deviceId_(deviceId), samples_(std::move(samples)), tune_(std::move(tune)) {
    // The device is mixed from the moment Open returns; inMixer_ lets the destructor skip
    // RemoveSource when Close has already done it.
    AddSource(this);
    inMixer_ = true;
}

MciDevice::~MciDevice() {
    if (inMixer_) RemoveSource(this);
}

// Forgets the waiting play after posting, so that play is never notified a second time.
void MciDevice::Cut(WPARAM code) {
    if (notifyTo_) PostMessageA(*notifyTo_, MM_MCINOTIFY, code, deviceId_);
    notifyTo_.reset();
}

// Keeps the position: a stopped tune remembers its tick, and the next Play starts the tune again
// from Tick() with no repeats.
void MciDevice::Halt() {
    if (tune_) {
        tune_->Stop();
    } else {
        clip_.playing = false;
    }
}

void MciDevice::Play(std::optional<HWND> notifyTo) {
    std::lock_guard lock(MixerMutex());
    // A new play with notify supersedes the waiting one; any other play aborts it.
    Cut(notifyTo ? MCI_NOTIFY_SUPERSEDED : MCI_NOTIFY_ABORTED);
    notifyTo_ = notifyTo;
    if (tune_) {
        if (!tune_->Playing()) tune_->Start(tune_->Tick(), 0);
    } else if (clip_.position >= samples_->frames) {
        // Cut posts only when this play asked for notice, so a play without notify just does
        // nothing here.
        Cut(MCI_NOTIFY_SUCCESSFUL);  // already at the end: the play completes at once
    } else {
        clip_.playing = true;
    }
}

void MciDevice::SeekToStart() {
    std::lock_guard lock(MixerMutex());
    if (tune_) {
        tune_->Rewind();
    } else {
        clip_.playing = false;
        clip_.position = 0;
    }
    Cut(MCI_NOTIFY_ABORTED);
}

void MciDevice::Stop() {
    std::lock_guard lock(MixerMutex());
    Halt();
    Cut(MCI_NOTIFY_ABORTED);
}

// RemoveSource takes the mixer lock itself, so it must run before this function takes the same
// non-recursive mutex; once it returns, Mix is never called again.
void MciDevice::Close() {
    RemoveSource(this);
    inMixer_ = false;
    std::lock_guard lock(MixerMutex());
    Halt();
    Cut(MCI_NOTIFY_ABORTED);
}

// Runs inside Render with the lock held, so the success is queued and posted after unlocking
// rather than through Cut. ended is true only in the call that reaches the end, and the reset
// keeps that play from being notified twice.
void MciDevice::Mix(float* out, size_t frames) {
    const bool ended = tune_ ? tune_->Mix(out, frames) : clip_.Mix(out, frames, *samples_);
    if (ended && notifyTo_) QueuePost(*notifyTo_, MM_MCINOTIFY, MCI_NOTIFY_SUCCESSFUL, deviceId_);
    if (ended) notifyTo_.reset();
}

}  // namespace platform::sound
