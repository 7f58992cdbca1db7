// A soundfont of a few kilobytes for the MIDI fuzzing: every melodic program and the
// drum kit play one looped sine wave. FluidSynth loads it in a fraction of the time
// the General MIDI soundfont takes, so the fuzzing is not held up by opening tunes.
#pragma once

// Writes the soundfont to the scratch folder and has MIDI tunes use it, unless
// ZUBARINO_SOUNDFONT already names one.
void UseTinySoundfont();
