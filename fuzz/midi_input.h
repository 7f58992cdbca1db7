// Plays fuzz input as a standard MIDI file on a MidiTune: refused, as the MCI player
// refuses it, unless it looks like a MIDI file; otherwise played with one repeat until
// it ends or for at most 400 ms, stopped, played on from where it stopped for 30 ms,
// and rewound. Returns 1 when something was heard. The fuzz target keeps one tune for
// the whole run (a synthesiser per input would cost far more than the playing), so
// the release of one input's notes may still sound at the start of the next.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/sound/midi_tune.h"

int PlayMidiInput(platform::sound::MidiTune& tune, const uint8_t* data, size_t size);
