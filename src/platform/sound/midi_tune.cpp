// MIDI rendering with FluidSynth: one synthesiser and file player per tune, driven
// by the samples it renders (no FluidSynth audio driver), so timing follows the mixer.
#include "platform/sound/midi_tune.h"

#include <fluidsynth.h>

#include <algorithm>
#include <cstdlib>
#include <mutex>

#include "platform/core/report.h"
#include "platform/sound/mixer.h"

namespace platform::sound {
namespace {

constexpr const char* kDefaultSoundfont = "/usr/share/sounds/sf2/TimGM6mb.sf2";
constexpr size_t kBlock = 64;              // the synthesiser's own block size
constexpr size_t kTail = kMixRate / 2;     // release time after a stop or the end
constexpr double kGain = 0.5;              // FluidSynth's default of 0.2 is faint beside the effects

void SilenceFluidLog() {
    static std::once_flag once;
    std::call_once(once, [] {
        for (int level = FLUID_PANIC; level < LAST_LOG_LEVEL; ++level) {
            fluid_set_log_function(level, nullptr, nullptr);
        }
    });
}

std::string SoundfontPath() {
    const char* chosen = std::getenv("ZUBARINO_SOUNDFONT");
    return chosen && *chosen ? chosen : kDefaultSoundfont;
}

}  // namespace

MidiTune::MidiTune() : left_(kBlock), right_(kBlock) {
    SilenceFluidLog();
    settings_ = new_fluid_settings();
    fluid_settings_setnum(settings_, "synth.sample-rate", kMixRate);
    fluid_settings_setnum(settings_, "synth.gain", kGain);
    fluid_settings_setint(settings_, "synth.threadsafe-api", 0);
    // Reverb and chorus would cost more than the whole rest of the mixer (about 4 ms
    // of CPU per second of audio); the tunes play dry.
    fluid_settings_setint(settings_, "synth.reverb.active", 0);
    fluid_settings_setint(settings_, "synth.chorus.active", 0);
    fluid_settings_setint(settings_, "synth.cpu-cores", 1);
    fluid_settings_setstr(settings_, "player.timing-source", "sample");
    synth_ = new_fluid_synth(settings_);
    // The player's timing follows the frames written, with or without a soundfont: when
    // nothing is heard the tune plays on the same ticks without one.
    if (options::ResultsOnly()) return;
    const std::string font = SoundfontPath();
    if (fluid_synth_sfload(synth_, font.c_str(), 1) == FLUID_FAILED) {
        ReportFileOnce(font, "cannot load the soundfont; MIDI music stays silent");
    }
}

MidiTune::~MidiTune() {
    EndPlayer();
    delete_fluid_synth(synth_);
    delete_fluid_settings(settings_);
}

void MidiTune::Load(std::string smf) {
    Rewind();
    smf_ = std::move(smf);
}

void MidiTune::NewPlayer(int fromTick) {
    EndPlayer();
    player_ = new_fluid_player(synth_);
    fluid_player_add_mem(player_, smf_.data(), smf_.size());
    if (fromTick > 0) fluid_player_seek(player_, fromTick);
    fluid_player_play(player_);
    totalTicks_ = 0;
}

void MidiTune::EndPlayer() {
    if (!player_) return;
    fluid_player_stop(player_);
    delete_fluid_player(player_);
    player_ = nullptr;
}

void MidiTune::Start(int fromTick, int repeats) {
    fluid_synth_system_reset(synth_);
    NewPlayer(fromTick);
    repeatsLeft_ = repeats;
    playing_ = true;
    tailFrames_ = 0;
    stoppedTick_ = fromTick;
}

void MidiTune::Stop() {
    if (!playing_) return;
    stoppedTick_ = fluid_player_get_current_tick(player_);
    EndPlayer();
    fluid_synth_all_notes_off(synth_, -1);
    playing_ = false;
    tailFrames_ = kTail;
}

void MidiTune::Rewind() {
    Stop();
    stoppedTick_ = 0;
}

bool MidiTune::AtEnd() {
    // The total walks every event of the file: ask once, when the player has loaded it.
    if (totalTicks_ <= 0) totalTicks_ = fluid_player_get_total_ticks(player_);
    if (totalTicks_ > 0) return fluid_player_get_current_tick(player_) >= totalTicks_;
    return fluid_player_get_status(player_) == FLUID_PLAYER_DONE;
}

bool MidiTune::Mix(float* out, size_t frames) {
    bool ended = false;
    size_t done = 0;
    while (done < frames && (playing_ || tailFrames_ > 0)) {
        const size_t n = std::min(kBlock, frames - done);
        fluid_synth_write_float(synth_, static_cast<int>(n), left_.data(), 0, 1, right_.data(), 0, 1);
        for (size_t i = 0; out && i < n; ++i) {
            out[2 * (done + i)] += left_[i];
            out[2 * (done + i) + 1] += right_[i];
        }
        done += n;
        if (!playing_) {
            tailFrames_ = tailFrames_ > n ? tailFrames_ - n : 0;
        } else if (AtEnd()) {
            if (repeatsLeft_ != 0) {
                if (repeatsLeft_ > 0) --repeatsLeft_;
                NewPlayer(0);
            } else {
                Stop();
                ended = true;
            }
        }
    }
    return ended;
}

}  // namespace platform::sound
