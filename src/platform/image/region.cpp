// Rectangle lists: intersection, subtraction, and the rows they cover.
#include "platform/image/region.h"

#include <algorithm>

// Each axis takes the later start and the earlier end: {0,0,10,10} with {5,5,20,20} gives
// {5,5,10,10}.
PixelRect Intersection(const PixelRect& a, const PixelRect& b) {
    const PixelRect r{std::max(a.x0, b.x0), std::max(a.y0, b.y0), std::min(a.x1, b.x1), std::min(a.y1, b.y1)};
    return r.Empty() ? PixelRect{} : r;
}

bool Meets(const Region& region, const PixelRect& r) {
    return std::any_of(region.begin(), region.end(), [&r](const PixelRect& a) { return !Intersection(a, r).Empty(); });
}

void Subtract(Region* region, const PixelRect& cut) {
    if (cut.Empty()) return;
    Region kept;
    kept.reserve(region->size());
    for (const PixelRect& r : *region) {
        const PixelRect inside = Intersection(r, cut);
        if (inside.Empty()) {
            kept.push_back(r);
            continue;
        }
        // Full-width bands above and below the overlap, then the left and right pieces only within
        // its rows, so no two pieces overlap; r {0,0,10,10} minus {4,4,6,6} keeps {0,0,10,4},
        // {0,6,10,10}, {0,4,4,6} and {6,4,10,6}.
        const PixelRect pieces[] = {{r.x0, r.y0, r.x1, inside.y0},
                                    {r.x0, inside.y1, r.x1, r.y1},
                                    {r.x0, inside.y0, inside.x0, inside.y1},
                                    {inside.x1, inside.y0, r.x1, inside.y1}};
        for (const PixelRect& piece : pieces) {
            if (!piece.Empty()) kept.push_back(piece);
        }
    }
    *region = std::move(kept);
}

std::vector<uint8_t> RowsOf(const Region& region, int height) {
    std::vector<uint8_t> rows(static_cast<size_t>(std::max(height, 0)));
    for (const PixelRect& r : region) {
        // Rows outside 0 to height are skipped, and a height below 0 gives no flags.
        for (int y = std::max(r.y0, 0); y < std::min(r.y1, height); ++y) rows[static_cast<size_t>(y)] = 1;
    }
    return rows;
}
