// Fuzz target: BMP decoding of arbitrary bytes.
#include <cstddef>
#include <cstdint>

#include "platform/image/image.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto image = platform::DecodeBmp(data, size);
    if (image) {
        volatile uint32_t sink = 0;
        for (uint32_t p : image->pixels) sink = sink + p;
    }
    return 0;
}
