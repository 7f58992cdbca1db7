// Fitting one shape into another with the proportions kept, in whole pixels.
#include "platform/image/letterbox.h"

#include <algorithm>
#include <cstdint>

namespace platform {

PlaceRect LetterboxRect(int shapeWidth, int shapeHeight, int areaWidth, int areaHeight) {
    if (shapeWidth <= 0 || shapeHeight <= 0 || areaWidth <= 0 || areaHeight <= 0) return {};
    const int64_t sw = shapeWidth, sh = shapeHeight, aw = areaWidth, ah = areaHeight;
    PlaceRect r;
    if (aw * sh <= ah * sw) {
        // The width limits: bars above and below.
        r.width = areaWidth;
        r.height = static_cast<int>((aw * sh * 2 + sw) / (sw * 2));
    } else {
        // The height limits: bars left and right.
        r.height = areaHeight;
        r.width = static_cast<int>((ah * sw * 2 + sh) / (sh * 2));
    }
    r.width = std::clamp(r.width, 1, areaWidth);
    r.height = std::clamp(r.height, 1, areaHeight);
    r.x = (areaWidth - r.width) / 2;
    r.y = (areaHeight - r.height) / 2;
    return r;
}

}  // namespace platform
