// The pack's tunes as note lists: the opening's General MIDI tune, the looping play
// music and the game-over tune. The same notes feed the MIDI writer and the synth.
#pragma once

#include <vector>

namespace assetgen {

enum class Voice { Lead, Bass, Chords, Drums };

struct Note {
    double beat;    // start, in beats from the tune's start
    double length;  // in beats
    int key;        // MIDI key number (drum sound on the drum voice)
    int velocity;   // 1..127
    Voice voice;
};

struct Tune {
    double beatsPerMinute;
    double lengthBeats;
    std::vector<Note> notes;
};

Tune OpeningTune();
Tune PlayLoopTune();
Tune GameOverTune();

// General MIDI drum keys used by the tunes.
inline constexpr int kKick = 36, kSnare = 38, kClosedHat = 42, kCrash = 49;

}  // namespace assetgen
