// A 32-bit picture in memory: ARGB (or XRGB) pixels, rows top-down, `width` pixels apart.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

struct Surface {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;

    Surface() = default;
    Surface(int w, int h, uint32_t fill = 0) : width(w), height(h), pixels(static_cast<size_t>(w) * h, fill) {}
    uint32_t* Row(int y) { return pixels.data() + static_cast<size_t>(y) * width; }
    const uint32_t* Row(int y) const { return pixels.data() + static_cast<size_t>(y) * width; }
    uint32_t At(int x, int y) const { return Row(y)[x]; }
    bool Empty() const { return width <= 0 || height <= 0; }
};
