// libFuzzer entry point for the MCI command interpreter: each input is command text.
#include "mci_script.h"
#include "platform/platform.h"
#include "tiny_soundfont.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    UseTinySoundfont();
    platform::Init(platform::BackendKind::Headless);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    RunMciScript(data, size);
    return 0;
}
