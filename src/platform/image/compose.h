// Laying a small picture with straight alpha over a larger one in place.
#pragma once

#include <cstdint>

#include "platform/image/surface.h"

namespace platform {

// Blends top over the area of areaWidth x areaHeight whose top-left pixel is at dest,
// rows pitchPixels apart; what does not fit the area is left out. The pixels below
// keep their own alpha byte.
void BlendOver(uint32_t* dest, int pitchPixels, int areaWidth, int areaHeight, const Surface& top);

}  // namespace platform
