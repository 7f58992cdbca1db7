// Linear-filtered scaling of a picture, as a display driver's stretch does.
#pragma once

#include "platform/image/surface.h"

namespace platform {

Surface ScaleLinear(const Surface& source, int width, int height);

}  // namespace platform
