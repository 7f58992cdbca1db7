// libFuzzer entry point for standard MIDI files played by the layer's MIDI tune.
#include "midi_input.h"
#include "tiny_soundfont.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    UseTinySoundfont();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static platform::sound::MidiTune tune;
    PlayMidiInput(tune, data, size);
    return 0;
}
