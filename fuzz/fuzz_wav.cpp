// libFuzzer entry point for the WAV readers.
#include "wav_input.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    LoadWavInput(data, size);
    return 0;
}
