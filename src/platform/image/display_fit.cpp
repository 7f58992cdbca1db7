// Whole-number scales of the game's client size against the display.
#include "platform/image/display_fit.h"

#include <algorithm>

#include "platform/core/options.h"

namespace platform {

int WholeScale(int pictureWidth, int pictureHeight, int areaWidth, int areaHeight) {
    if (pictureWidth <= 0 || pictureHeight <= 0) return 1;
    return std::max(1, std::min(areaWidth / pictureWidth, areaHeight / pictureHeight));
}

FitSize WindowSizeFor(int scale, int clientWidth, int clientHeight, int areaWidth, int areaHeight) {
    const int fit = WholeScale(clientWidth, clientHeight, areaWidth, areaHeight);
    const int factor = scale <= 0 ? fit : std::min(std::clamp(scale, 1, 4), fit);
    return {std::max(1, clientWidth) * factor, std::max(1, clientHeight) * factor};
}

int AutoRenderScale(int areaWidth, int areaHeight) {
    using options::kFrontEndClient, options::kPlayClient;
    const int frontEnd = WholeScale(kFrontEndClient.width, kFrontEndClient.height, areaWidth, areaHeight);
    const int play = WholeScale(kPlayClient.width, kPlayClient.height, areaWidth, areaHeight);
    return std::min({frontEnd, play, options::kMaxRenderScale});
}

}  // namespace platform
