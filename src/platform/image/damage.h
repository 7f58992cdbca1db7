// The part of a picture that can differ from the picture shown before it, so that
// showing it may redo only that part.
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/image/surface.h"

// A rectangle of pixels [x0, x1) × [y0, y1).
struct PixelRect {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool Empty() const { return x0 >= x1 || y0 >= y1; }
    bool operator==(const PixelRect&) const = default;
};

inline PixelRect Bounds(const PixelRect& a, const PixelRect& b) {
    if (a.Empty()) return b;
    if (b.Empty()) return a;
    return {std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)};
}

struct Damage {
    // The picture the rectangles are measured against; null when the whole picture is
    // to be taken as new.
    const Surface* since = nullptr;
    // Every pixel that differs from `since` lies in one of them (none: no pixel does).
    std::vector<PixelRect> rects;
};

// Damage against `since` of a picture `width` pixels wide whose rows differ from it
// where `rowChanged` is nonzero: one full-width band for each run of such rows.
Damage RowBands(const std::vector<uint8_t>& rowChanged, int width, const Surface* since);

// The damage of `now` against `before`, a picture of the same size, found by comparing
// their rows. Against a picture of another size, the whole picture is new.
Damage RowDamage(const Surface& now, const Surface& before);
