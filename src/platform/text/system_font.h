// The system font of the GDI-style text: IPA Gothic rendered by FreeType at one small
// fixed size without smoothing, so it looks like a bitmap font, and at 2 or 3 times that
// size for pictures drawn at a render scale. Glyphs are rendered once and kept; any
// thread may ask for them.
#pragma once

#include <cstdint>
#include <vector>

namespace platform {

struct SystemGlyph {
    int left = 0;     // ink offset from the pen position
    int top = 0;      // ink offset from the top of the character cell
    int width = 0;
    int height = 0;
    int advance = 0;  // pen movement to the next character
    std::vector<uint8_t> ink;  // width x height, 1 where the glyph is drawn, rows top-down
};

// Height of the character cell in pixels at a scale (1 to options::kMaxRenderScale;
// others count as the nearest of those).
int SystemFontHeight(int scale = 1);

// The glyph of a Unicode code point rendered at `scale` times the font's size, its
// offsets and advance in those pixels; an empty glyph that still advances when the font
// is missing or has no such character.
const SystemGlyph& SystemFontGlyph(char32_t codePoint, int scale = 1);

}  // namespace platform
