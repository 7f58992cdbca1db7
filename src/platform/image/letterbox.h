// Where a picture of one shape goes in an area of another: scaled to fit, centred,
// the rest left for black bars.
#pragma once

namespace platform {

struct PlaceRect {
    int x = 0, y = 0, width = 0, height = 0;
    bool operator==(const PlaceRect&) const = default;
};

// The largest rectangle with the proportions of shapeWidth x shapeHeight that fits in
// an area of areaWidth x areaHeight, centred in it. Empty when a size is not positive;
// at least one pixel each way otherwise.
PlaceRect LetterboxRect(int shapeWidth, int shapeHeight, int areaWidth, int areaHeight);

}  // namespace platform
