// Lays the overlay's code page 932 lines out one under another with a small margin.
#include "platform/text/overlay_box.h"

#include <algorithm>

#include "platform/text/system_font.h"
#include "platform/text/text_cp932.h"

namespace platform {
namespace {

constexpr int kMargin = 4;
constexpr int kLineGap = 2;

}  // namespace

// Two passes: the first converts and measures every line to size the box, the second draws into
// it.
Surface OverlayBox(const std::vector<std::string>& lines) {
    if (lines.empty()) return {};
    std::vector<std::u32string> text;
    int widest = 0;
    for (const std::string& line : lines) {
        // Converted once and kept for the drawing pass.
        text.push_back(Utf8CodePoints(Cp932ToUtf8(line)));
        int width = 0;
        for (char32_t c : text.back()) width += SystemFontGlyph(c).advance;
        widest = std::max(widest, width);
    }
    const int lineHeight = SystemFontHeight() + kLineGap;
    // Line gaps lie only between lines: three lines of a 12-pixel font make 3 × 14 − 2 + 8 = 48
    // pixels high, and the width is the widest line plus 8.
    Surface box(widest + 2 * kMargin, static_cast<int>(lines.size()) * lineHeight - kLineGap + 2 * kMargin,
                kOverlayBackground);
    for (size_t i = 0; i < text.size(); ++i) {
        int penX = kMargin;
        const int cellY = kMargin + static_cast<int>(i) * lineHeight;
        for (char32_t c : text[i]) {
            const SystemGlyph& g = SystemFontGlyph(c);
            for (int y = 0; y < g.height; ++y) {
                const int by = cellY + g.top + y;
                // Glyph offsets can reach outside the box, so rows and columns beyond it are
                // skipped.
                if (by < 0 || by >= box.height) continue;
                for (int x = 0; x < g.width; ++x) {
                    const int bx = penX + g.left + x;
                    // Only ink pixels are written; the rest keep the background colour.
                    if (bx >= 0 && bx < box.width && g.ink[static_cast<size_t>(y) * g.width + x])
                        box.Row(by)[bx] = kOverlayText;
                }
            }
            // The pen moves by the glyph's advance even when the glyph has no ink.
            penX += g.advance;
        }
    }
    return box;
}

}  // namespace platform
