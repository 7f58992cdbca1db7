// The part of a picture that can differ from the picture a window showed before it, so
// that showing it may redo only that part; and the copy that finds that part exactly.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/image/surface.h"

// A rectangle of pixels [x0, x1) × [y0, y1).
struct PixelRect {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool Empty() const { return x0 >= x1 || y0 >= y1; }
    bool operator==(const PixelRect&) const = default;
};

inline PixelRect Intersection(const PixelRect& a, const PixelRect& b) {
    const PixelRect r{std::max(a.x0, b.x0), std::max(a.y0, b.y0), std::min(a.x1, b.x1), std::min(a.y1, b.y1)};
    return r.Empty() ? PixelRect{} : r;
}

inline PixelRect Bounds(const PixelRect& a, const PixelRect& b) {
    if (a.Empty()) return b;
    if (b.Empty()) return a;
    return {std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)};
}

struct Damage {
    // Nothing to measure the picture against: all of it is new.
    bool whole = true;
    // Otherwise every pixel that differs from the picture shown before lies in one of
    // them (none: no pixel does).
    std::vector<PixelRect> rects;
};

// One full-width rectangle, `width` pixels wide, for each run of rows that `rows` flags.
std::vector<PixelRect> RowBands(const std::vector<uint8_t>& rows, int width);

// Adds to `bands` one rectangle of area's columns for each run of rows of `area` in which
// `from` (the same coordinates, rows `fromPitch` pixels apart) differs from `shown`.
void FindChangedRows(const uint32_t* from, size_t fromPitch, const Surface& shown, PixelRect area,
                     std::vector<PixelRect>* bands);

// FindChangedRows, and each row of `area` found changed is copied from `from` into
// `shown` as soon as it is found, while it is still in the cache.
void CopyChangedRows(const uint32_t* from, size_t fromPitch, Surface& shown, PixelRect area,
                     std::vector<PixelRect>* bands);
