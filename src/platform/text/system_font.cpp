// The system font on FreeType: IPA Gothic (gothic_font_file.h) at a 12-pixel size times
// the scale, rendered monochrome with hinting, half-width characters 6 pixels apart and
// full-width ones 12 (times the scale), like the desktop's fixed-pitch system font.
#include "platform/text/system_font.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <array>
#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "platform/core/options.h"
#include "platform/text/gothic_font_file.h"

namespace platform {
namespace {

constexpr int kPixelSize = 12;
constexpr int kAscent = 10;  // cell top to baseline

// The font at one scale: its own face set to that pixel size, and the glyphs rendered.
struct Font {
    FT_Face face = nullptr;
    int scale = 1;
    std::map<char32_t, std::unique_ptr<SystemGlyph>> glyphs;

    Font(FT_Library library, int fontScale) : scale(fontScale) {
        const std::string& file = GothicFontFile();
        if (!library || file.empty() || FT_New_Face(library, file.c_str(), 0, &face) != 0 ||
            FT_Set_Pixel_Sizes(face, 0, kPixelSize * scale) != 0) {
            if (face) FT_Done_Face(face);
            face = nullptr;
        }
    }
    ~Font() {
        if (face) FT_Done_Face(face);
    }
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    std::unique_ptr<SystemGlyph> Render(char32_t c) const {
        auto glyph = std::make_unique<SystemGlyph>();
        const int size = kPixelSize * scale;
        glyph->advance = c < 0x80 || (c >= 0xFF61 && c <= 0xFF9F) ? size / 2 : size;
        if (!face || FT_Load_Char(face, c, FT_LOAD_RENDER | FT_LOAD_TARGET_MONO) != 0) return glyph;
        const FT_Bitmap& b = face->glyph->bitmap;
        if (b.pixel_mode != FT_PIXEL_MODE_MONO) return glyph;
        glyph->left = face->glyph->bitmap_left;
        glyph->top = kAscent * scale - face->glyph->bitmap_top;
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

// The FreeType library and a font for each scale, made when first asked for.
struct Fonts {
    FT_Library library = nullptr;
    std::array<std::unique_ptr<Font>, options::kMaxRenderScale> byScale;

    Fonts() {
        if (FT_Init_FreeType(&library) != 0) library = nullptr;
    }
    ~Fonts() {
        for (auto& font : byScale) font.reset();
        if (library) FT_Done_FreeType(library);
    }

    Font& At(int scale) {
        auto& font = byScale[scale - 1];
        if (!font) font = std::make_unique<Font>(library, scale);
        return *font;
    }
};

std::mutex g_mutex;

int Bounded(int scale) { return std::clamp(scale, 1, options::kMaxRenderScale); }

}  // namespace

int SystemFontHeight(int scale) { return kPixelSize * Bounded(scale); }

const SystemGlyph& SystemFontGlyph(char32_t codePoint, int scale) {
    static Fonts fonts;
    std::lock_guard lock(g_mutex);
    Font& font = fonts.At(Bounded(scale));
    auto& glyph = font.glyphs[codePoint];
    if (!glyph) glyph = font.Render(codePoint);
    return *glyph;
}

}  // namespace platform
