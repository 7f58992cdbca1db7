// Scaling whole pictures: linear-filtered, as a display driver's stretch does, and
// whole-number enlargement with nearest pixels.
#pragma once

#include <cstdint>

#include "platform/image/surface.h"

namespace platform {

// Stretches source over width x height pixels at dest (rows pitchPixels apart) with
// linear filtering: pixel centres map onto pixel centres, edges are clamped, weights
// are 1/256 steps. The result is opaque.
void StretchLinear(const Surface& source, uint32_t* dest, int pitchPixels, int width, int height);

// The same into a new picture of its own.
Surface ScaleLinear(const Surface& source, int width, int height);

// Each pixel becomes a factor × factor block (factor 1 or more).
Surface ScaleNearest(const Surface& source, int factor);

}  // namespace platform
