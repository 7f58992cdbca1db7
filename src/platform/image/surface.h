// A 32-bit picture in memory: ARGB (or XRGB) pixels, rows top-down. Rows are `Pitch()`
// pixels apart: the width, unless `stride` says the surface is the left part of a wider
// picture's rows (a picture lent to a window shows only the window's part of it).
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

struct Surface {
    int width = 0;
    int height = 0;
    int stride = 0;  // 0: rows are `width` pixels apart
    std::vector<uint32_t> pixels;

    Surface() = default;
    Surface(int w, int h, uint32_t fill = 0) : width(w), height(h), pixels(static_cast<size_t>(w) * h, fill) {}
    int Pitch() const { return stride > 0 ? stride : width; }
    uint32_t* Row(int y) { return pixels.data() + static_cast<size_t>(y) * Pitch(); }
    const uint32_t* Row(int y) const { return pixels.data() + static_cast<size_t>(y) * Pitch(); }
    uint32_t At(int x, int y) const { return Row(y)[x]; }
    bool Empty() const { return width <= 0 || height <= 0; }
};
