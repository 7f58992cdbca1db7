// Text into device contexts: TextOutA of code page 932 bytes in the system font, rendered
// at the picture's scale at that many times the logical position (not at all when only
// results count, options::ResultsOnly), and the small string helpers the game formats
// its texts with.
#include <algorithm>
#include <cstdio>

#include "platform/core/options.h"
#include "platform/gdi/gdi_internal.h"
#include "platform/text/drawn_text.h"
#include "platform/text/system_font.h"
#include "platform/text/text_cp932.h"

namespace {

// TextOutA and wsprintfA use this as their byte limit; for wsprintfA it is the vsnprintf size, so
// at most 1023 characters and a terminator are written.
constexpr int kFormatLimit = 1024;

}  // namespace

using namespace platform::gdi;

BOOL TextOutA(HDC hdc, int x, int y, const char* text, int length) {
    DcView view;
    if (!ViewOf(hdc, &view) || !view.picture || !text || length < 0) return FALSE;
    Picture& p = *view.picture;
    if (p.bitsPerPixel != 32) return FALSE;
    // The text is reported before the ResultsOnly check, so it is counted even when nothing is
    // drawn.
    platform::ReportDrawnText(std::string_view(text, static_cast<size_t>(length)));
    if (platform::options::ResultsOnly()) return TRUE;
    // The CP932 bytes go to UTF-8 and then to code points, with one glyph looked up per code point
    // at the picture's scale.
    const std::u32string chars = platform::Utf8CodePoints(platform::Cp932ToUtf8(std::string(text, static_cast<size_t>(length))));
    const int scale = p.scale;
    std::vector<const platform::SystemGlyph*> glyphs;
    int64_t cellWidth = 0;
    for (char32_t c : chars) {
        glyphs.push_back(&platform::SystemFontGlyph(c, scale));
        cellWidth += glyphs.back()->advance;
    }
    const int64_t cellHeight = platform::SystemFontHeight(scale);
    // Logical positions become picture pixels, so x = 10 at scale 2 gives left = 20; 64-bit sums
    // keep far-off coordinates from overflowing.
    const int64_t left = int64_t{x} * scale, top = int64_t{y} * scale;
    // All the text can write: its cell and every glyph's ink.
    int64_t right = left + cellWidth, bottom = top + cellHeight;
    // A glyph's ink can reach outside the cell through a negative left or top bearing, or a width
    // beyond its advance, so the written area grows to cover it.
    int64_t inkLeft = left, inkTop = top, penAt = left;
    for (const platform::SystemGlyph* g : glyphs) {
        inkLeft = std::min(inkLeft, penAt + g->left);
        inkTop = std::min(inkTop, top + g->top);
        right = std::max(right, penAt + g->left + g->width);
        bottom = std::max(bottom, top + g->top + g->height);
        penAt += g->advance;
    }
    PixelsLock lock(p);
    // Each ink pixel is clipped on its own, so text partly off the picture still draws the part
    // inside.
    auto plot = [&p](int64_t px, int64_t py, uint32_t colour) {
        if (px >= 0 && py >= 0 && px < p.width && py < p.height) p.Row(static_cast<int>(py))[px] = colour;
    };
    // An opaque background fills only the text cell, clipped to the picture; ink that sticks out
    // of the cell is drawn with no background behind it.
    if (view.bkMode == OPAQUE) {
        for (int64_t row = std::max<int64_t>(0, top); row < std::min<int64_t>(p.height, top + cellHeight); ++row) {
            for (int64_t col = std::max<int64_t>(0, left); col < std::min<int64_t>(p.width, left + cellWidth); ++col)
                p.Row(static_cast<int>(row))[col] = view.bkColour;
        }
    }
    int64_t penX = left;
    for (const platform::SystemGlyph* g : glyphs) {
        for (int gy = 0; gy < g->height; ++gy) {
            for (int gx = 0; gx < g->width; ++gx) {
                if (g->ink[static_cast<size_t>(gy) * g->width + gx])
                    plot(penX + g->left + gx, top + g->top + gy, view.textColour);
            }
        }
        penX += g->advance;
    }
    // Wrote bumps the picture's version and flags the rows this area touches.
    p.Wrote(ClampedRect(inkLeft, inkTop, right, bottom, p.width, p.height));
    return TRUE;
}

int wsprintfA(char* buffer, const char* format, ...) {
    if (!buffer || !format) return 0;
    va_list args;
    va_start(args, format);
    // vsnprintf returns the length the full output would have had; the clamp makes a truncated
    // result report the 1023 characters kept and a negative error report 0.
    const int written = std::vsnprintf(buffer, kFormatLimit, format, args);
    va_end(args);
    return std::clamp(written, 0, kFormatLimit - 1);
}

int lstrlenA(const char* text) {
    if (!text) return 0;
    int n = 0;
    while (text[n] != '\0') ++n;
    return n;
}
