// One presented frame's overlay work as the presenter does it, for the benchmarks:
// compare generations, redraw the box only on a change, blend it over the picture's
// top-left corner.
#pragma once

#include <cstdint>

#include "platform/core/overlay.h"
#include "platform/image/compose.h"
#include "platform/image/surface.h"
#include "platform/text/overlay_box.h"

struct OverlayPresenter {
    Surface box;
    uint64_t generation = 0;
    void Frame(Surface& picture) {
        platform::overlay::Now now = platform::overlay::Current();
        if (now.generation != generation) {
            generation = now.generation;
            box = platform::OverlayBox(now.lines);
        }
        platform::BlendOver(picture.pixels.data(), picture.width, picture.width, picture.height, box);
    }
};
