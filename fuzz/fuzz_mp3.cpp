// libFuzzer entry point for MP3 files played through the MCI player.
#include "mp3_input.h"
#include "platform/platform.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    platform::Init(platform::BackendKind::Headless);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    PlayMp3Input(data, size);
    return 0;
}
