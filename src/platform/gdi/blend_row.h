// One row of a constant-alpha copy: each channel becomes (s * a + d * (255 - a) + 127)
// / 255, and the pixel is opaque.
#pragma once

#include <cstdint>

namespace platform::gdi {

void BlendRow(uint32_t* dest, const uint32_t* source, int count, uint32_t alpha);

}  // namespace platform::gdi
