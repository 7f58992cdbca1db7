// Sets of pixels kept as lists of rectangles that do not overlap: the part of a picture
// still to be brought up to date, or not yet drawn over.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/image/damage.h"

using Region = std::vector<PixelRect>;

PixelRect Intersection(const PixelRect& a, const PixelRect& b);

// Whether a rectangle of the region meets `r`.
bool Meets(const Region& region, const PixelRect& r);

// Takes `cut` out of the region: each rectangle it meets leaves up to four pieces.
void Subtract(Region* region, const PixelRect& cut);

// One flag for each of `height` rows, set where a rectangle of the region lies.
std::vector<uint8_t> RowsOf(const Region& region, int height);
