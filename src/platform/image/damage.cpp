// Row bands: rows flagged, and rows in which two pictures differ.
#include "platform/image/damage.h"

#include <cstring>

// Consecutive flagged rows merge into one band: flags 0,1,1,0,1 give full-width bands covering
// rows 1..3 and 4..5.
std::vector<PixelRect> RowBands(const std::vector<uint8_t>& rows, int width) {
    std::vector<PixelRect> bands;
    for (int y = 0; y < static_cast<int>(rows.size()); ++y) {
        if (!rows[static_cast<size_t>(y)]) continue;
        if (!bands.empty() && bands.back().y1 == y) {
            bands.back().y1 = y + 1;
        } else {
            bands.push_back({0, y, width, y + 1});
        }
    }
    return bands;
}

namespace {

// Adds row y of area's columns to the last band when it continues it, else starts a band.
void AddRow(PixelRect area, int y, std::vector<PixelRect>* bands) {
    // A row joins the last band only if it directly follows it and has the same columns; otherwise
    // it starts a new band.
    PixelRect* last = bands->empty() ? nullptr : &bands->back();
    if (last && last->y1 == y && last->x0 == area.x0 && last->x1 == area.x1) {
        last->y1 = y + 1;
    } else {
        bands->push_back({area.x0, y, area.x1, y + 1});
    }
}

}  // namespace

void FindChangedRows(const uint32_t* from, size_t fromPitch, const Surface& shown, PixelRect area,
                     std::vector<PixelRect>* bands) {
    // The area is clipped to shown; from must hold pixels at the same coordinates for every row of
    // the clipped area.
    area = Intersection(area, {0, 0, shown.width, shown.height});
    const size_t bytes = static_cast<size_t>(area.x1 - area.x0) * 4;
    for (int y = area.y0; y < area.y1; ++y) {
        if (std::memcmp(from + static_cast<size_t>(y) * fromPitch + area.x0, shown.Row(y) + area.x0, bytes) != 0)
            AddRow(area, y, bands);
    }
}

void CopyChangedRows(const uint32_t* from, size_t fromPitch, Surface& shown, PixelRect area,
                     std::vector<PixelRect>* bands) {
    area = Intersection(area, {0, 0, shown.width, shown.height});
    const size_t bytes = static_cast<size_t>(area.x1 - area.x0) * 4;
    for (int y = area.y0; y < area.y1; ++y) {
        const uint32_t* source = from + static_cast<size_t>(y) * fromPitch + area.x0;
        uint32_t* target = shown.Row(y) + area.x0;
        // Rows that are the same are neither copied nor added, so bands stay empty when nothing
        // differs.
        if (std::memcmp(source, target, bytes) == 0) continue;
        std::memcpy(target, source, bytes);
        AddRow(area, y, bands);
    }
}
