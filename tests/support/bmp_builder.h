// Builds small BMP files in memory for tests: any bit depth, palette, row order,
// compression and raw pixel bytes, so readers can be fed exactly the case at hand.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace testbmp {

struct Fields {
    int width = 1;
    int height = 1;  // negative: top-down
    int bpp = 24;
    uint32_t compression = 0;
    std::vector<uint32_t> palette;  // 0x00RRGGBB
    std::string pixels;             // raw pixel data exactly as stored
    uint32_t dibSize = 40;
    std::vector<uint32_t> masks;    // written after a 40-byte header (bit fields)
};

// The whole file for the given fields.
std::string Build(const Fields& f);

// A 24-bit bottom-up picture whose pixel (x, y), y from the top, is colour(x, y) (0xRRGGBB).
std::string Rgb24(int width, int height, const std::function<uint32_t(int, int)>& colour);

}  // namespace testbmp
