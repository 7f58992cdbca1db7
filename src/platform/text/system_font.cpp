// The system font on FreeType: IPA Gothic (gothic_font_file.h) at a 12-pixel size,
// rendered monochrome with hinting, half-width characters 6 pixels apart and full-width
// ones 12, like the desktop's fixed-pitch system font.
#include "platform/text/system_font.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "platform/text/gothic_font_file.h"

namespace platform {
namespace {

constexpr int kPixelSize = 12;
constexpr int kAscent = 10;  // cell top to baseline

struct Font {
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    std::map<char32_t, std::unique_ptr<SystemGlyph>> glyphs;

    Font() {
        if (FT_Init_FreeType(&library) != 0) {
            library = nullptr;
            return;
        }
        const std::string& file = GothicFontFile();
        if (file.empty() || FT_New_Face(library, file.c_str(), 0, &face) != 0 ||
            FT_Set_Pixel_Sizes(face, 0, kPixelSize) != 0) {
            if (face) FT_Done_Face(face);
            face = nullptr;
        }
    }
    ~Font() {
        if (face) FT_Done_Face(face);
        if (library) FT_Done_FreeType(library);
    }

    std::unique_ptr<SystemGlyph> Render(char32_t c) const {
        auto glyph = std::make_unique<SystemGlyph>();
        glyph->advance = c < 0x80 || (c >= 0xFF61 && c <= 0xFF9F) ? kPixelSize / 2 : kPixelSize;
        if (!face || FT_Load_Char(face, c, FT_LOAD_RENDER | FT_LOAD_TARGET_MONO) != 0) return glyph;
        const FT_Bitmap& b = face->glyph->bitmap;
        if (b.pixel_mode != FT_PIXEL_MODE_MONO) return glyph;
        glyph->left = face->glyph->bitmap_left;
        glyph->top = kAscent - face->glyph->bitmap_top;
        glyph->width = static_cast<int>(b.width);
        glyph->height = static_cast<int>(b.rows);
        glyph->ink.resize(static_cast<size_t>(glyph->width) * glyph->height);
        for (int y = 0; y < glyph->height; ++y) {
            const unsigned char* row = b.buffer + static_cast<ptrdiff_t>(y) * b.pitch;
            for (int x = 0; x < glyph->width; ++x) {
                glyph->ink[static_cast<size_t>(y) * glyph->width + x] = (row[x >> 3] >> (7 - (x & 7))) & 1;
            }
        }
        return glyph;
    }
};

std::mutex g_mutex;

}  // namespace

int SystemFontHeight() { return kPixelSize; }

const SystemGlyph& SystemFontGlyph(char32_t codePoint) {
    static Font font;
    std::lock_guard lock(g_mutex);
    auto& glyph = font.glyphs[codePoint];
    if (!glyph) glyph = font.Render(codePoint);
    return *glyph;
}

}  // namespace platform
