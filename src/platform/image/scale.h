// Scaling whole pictures: linear-filtered, as a display driver's stretch does, and
// whole-number enlargement with nearest pixels.
#pragma once

#include "platform/image/surface.h"

namespace platform {

Surface ScaleLinear(const Surface& source, int width, int height);

// Each pixel becomes a factor × factor block (factor 1 or more).
Surface ScaleNearest(const Surface& source, int factor);

}  // namespace platform
