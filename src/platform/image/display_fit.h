// The sizes the player's display options give: a window at a whole scale of the
// game's client size, and the whole scale a picture takes before its last smooth step.
#pragma once

namespace platform {

struct FitSize {
    int width = 0, height = 0;
    bool operator==(const FitSize&) const = default;
};

// The largest whole factor (at least 1) by which a picture of pictureWidth x
// pictureHeight still fits an area of areaWidth x areaHeight.
int WholeScale(int pictureWidth, int pictureHeight, int areaWidth, int areaHeight);

// The window's client size for a game client of clientWidth x clientHeight at scale
// (1 to 4, or 0 for as large as fits), never larger than the whole scale that fits the
// display's usable area, and never below the game's own size.
FitSize WindowSizeFor(int scale, int clientWidth, int clientHeight, int areaWidth, int areaHeight);

// A window size the player gave before, made to fit the display's usable area of
// areaWidth x areaHeight: a larger one shrinks, keeping its shape, until it fits.
FitSize RememberedSizeFitted(FitSize remembered, int areaWidth, int areaHeight);

// The largest render scale (1 to the most there is) at which both the front end's and
// play's client sizes fit an area of areaWidth x areaHeight.
int AutoRenderScale(int areaWidth, int areaHeight);

}  // namespace platform
