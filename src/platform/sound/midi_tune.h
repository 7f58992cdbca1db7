// A MIDI tune rendered by its own FluidSynth synthesiser into the mixer, with the
// General MIDI soundfont (ZUBARINO_SOUNDFONT names another). The tune ends at its
// last tick. Every call except the constructor runs with the mixer lock held.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/sound/midi_file.h"

struct _fluid_hashtable_t;
struct _fluid_synth_t;
struct _fluid_player_t;

namespace platform::sound {

class MidiTune {
public:
    // Loads the soundfont (tens of milliseconds; call without the mixer lock), unless
    // only results count (options::ResultsOnly): then the tune keeps its timing silently.
    MidiTune();
    ~MidiTune();
    MidiTune(const MidiTune&) = delete;
    MidiTune& operator=(const MidiTune&) = delete;

    // The standard MIDI file to play; stops what plays.
    void Load(std::string smf);
    // Starts from the given tick; after the first play, plays repeats more times
    // from the start (a negative count repeats endlessly).
    void Start(int fromTick, int repeats);
    // Stops where it is, letting held notes fade out; Tick() tells where.
    void Stop();
    // Stops and goes back to the first tick.
    void Rewind();
    bool Playing() const { return playing_; }
    int Tick() const { return stoppedTick_; }

    // Adds the next frames into out (interleaved stereo); with out null, plays them
    // without adding. Returns true when the last play reached the tune's end during this call.
    bool Mix(float* out, size_t frames);

private:
    void NewPlayer(int fromTick);
    void EndPlayer();
    bool AtEnd();

    std::string smf_;
    _fluid_hashtable_t* settings_ = nullptr;
    _fluid_synth_t* synth_ = nullptr;
    _fluid_player_t* player_ = nullptr;
    bool playing_ = false;
    int repeatsLeft_ = 0;
    int stoppedTick_ = 0;
    int totalTicks_ = 0;  // of the file, once the player has loaded it
    size_t tailFrames_ = 0;  // frames still rendered after a stop, for the release
    std::vector<float> left_, right_;
};

}  // namespace platform::sound
