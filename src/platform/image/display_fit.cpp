// Whole-number scales of the game's client size against the display.
#include "platform/image/display_fit.h"

#include <algorithm>
#include <cstdint>

#include "platform/core/options.h"

namespace platform {

// This gives the largest whole factor at which the picture fits both sides, and never less than 1:
// 640 x 480 in 1920 x 1080 gives min(3, 2) = 2.
int WholeScale(int pictureWidth, int pictureHeight, int areaWidth, int areaHeight) {
    if (pictureWidth <= 0 || pictureHeight <= 0) return 1;
    return std::max(1, std::min(areaWidth / pictureWidth, areaHeight / pictureHeight));
}

FitSize WindowSizeFor(int scale, int clientWidth, int clientHeight, int areaWidth, int areaHeight) {
    const int fit = WholeScale(clientWidth, clientHeight, areaWidth, areaHeight);
    // A scale of 0 or less means the largest fit; otherwise the scale is held to 1..4 and never
    // above the fit.
    const int factor = scale <= 0 ? fit : std::min(std::clamp(scale, 1, 4), fit);
    return {std::max(1, clientWidth) * factor, std::max(1, clientHeight) * factor};
}

FitSize RememberedSizeFitted(FitSize remembered, int areaWidth, int areaHeight) {
    // An area with no size, or a remembered size that already fits, keeps the remembered size
    // unchanged.
    if (areaWidth <= 0 || areaHeight <= 0 || (remembered.width <= areaWidth && remembered.height <= areaHeight)) {
        return remembered;
    }
    // The smaller of the two ratios, in 64 bits: sides reach 16384.
    const int64_t w = remembered.width, h = remembered.height;
    // The aspect ratios are compared by cross-multiplying: 2000 x 1000 in 1600 x 1200 gives 2.4M >
    // 1.6M, so width limits it and the result is 1600 x 800.
    if (w * areaHeight <= h * areaWidth) {
        return {static_cast<int>(std::max<int64_t>(1, w * areaHeight / h)), areaHeight};
    }
    return {areaWidth, static_cast<int>(std::max<int64_t>(1, h * areaWidth / w))};
}

int AutoRenderScale(int areaWidth, int areaHeight) {
    using options::kFrontEndClient, options::kPlayClient;
    const int frontEnd = WholeScale(kFrontEndClient.width, kFrontEndClient.height, areaWidth, areaHeight);
    const int play = WholeScale(kPlayClient.width, kPlayClient.height, areaWidth, areaHeight);
    // The render scale must fit both client sizes in the area, and it is capped at
    // kMaxRenderScale.
    return std::min({frontEnd, play, options::kMaxRenderScale});
}

}  // namespace platform
