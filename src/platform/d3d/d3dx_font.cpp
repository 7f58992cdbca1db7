// Direct3D utility fonts on FreeType: the gothic face (gothic_font_file.h), code
// page 932 texts split into characters, a glyph cache per font and the drawing of
// each cached coverage mask into the device's back buffer. A font draws at its
// device's scale: the face is set at that many times the size, and the pen, baseline
// and clip work in device pixels.
#include "platform/d3d/d3dx_font.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/d3d/software_device.h"
#include "platform/text/drawn_text.h"
#include "platform/text/gothic_font_file.h"
#include "platform/text/text_cp932.h"

namespace {

// Slant of the synthetic oblique, as a 16.16 shear factor (about 12 degrees).
constexpr FT_Fixed kObliqueShear = 0x0366A;
// Weights from semi-bold up are drawn emboldened, as the desktop does with a face that
// has no bold of its own.
constexpr UINT kBoldWeight = 600;

std::mutex g_freetypeMutex;
FT_Library g_library = nullptr;

struct Glyph {
    int left = 0;  // from the pen position
    int top = 0;   // from the baseline, upwards
    int width = 0;
    int height = 0;
    std::vector<uint8_t> coverage;  // width × height, rows top-down
};

// Bytes 0x81..0x9F and 0xE0..0xFC start a two-byte character.
bool IsLeadByte(uint8_t b) { return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC); }

char32_t FirstCodePoint(const std::string& utf8) {
    if (utf8.empty()) return 0;
    const auto* s = reinterpret_cast<const uint8_t*>(utf8.data());
    if (s[0] < 0x80) return s[0];
    const int extra = s[0] >= 0xF0 ? 3 : s[0] >= 0xE0 ? 2 : 1;
    if (utf8.size() < static_cast<size_t>(extra) + 1) return 0xFFFD;
    char32_t cp = s[0] & (0x3F >> extra);
    for (int i = 1; i <= extra; ++i) cp = cp << 6 | (s[i] & 0x3F);
    return cp;
}

// A coordinate of the game's in device pixels, kept inside int.
int DevicePixels(LONG v, int scale) {
    return static_cast<int>(std::clamp<int64_t>(int64_t{v} * scale, INT32_MIN, INT32_MAX));
}

struct Face {
    FT_Face face = nullptr;
    int scale = 1;   // device pixels a pixel of the game's
    int width = 0;   // advance of a half-width character, in device pixels
    int height = 0;  // cell height, in the game's pixels
    int ascent = 0;  // baseline below the cell's top, in device pixels
    bool bold = false;
    bool italic = false;
    std::unordered_map<uint16_t, Glyph> glyphs;  // by CP932 code (lead << 8 | trail)

    ~Face() {
        std::lock_guard lock(g_freetypeMutex);
        if (face) FT_Done_Face(face);
    }

    const Glyph& Get(uint16_t code, const std::string& bytes) {
        auto it = glyphs.find(code);
        if (it != glyphs.end()) return it->second;
        return glyphs.emplace(code, Render(FirstCodePoint(platform::Cp932ToUtf8(bytes)))).first->second;
    }

    Glyph Render(char32_t cp) {
        Glyph glyph;
        if (!face || cp == 0 || cp == U' ') return glyph;
        std::lock_guard lock(g_freetypeMutex);
        const FT_UInt index = FT_Get_Char_Index(face, cp);
        if (FT_Load_Glyph(face, index, FT_LOAD_NO_BITMAP) != 0) return glyph;
        FT_GlyphSlot slot = face->glyph;
        if (slot->format != FT_GLYPH_FORMAT_OUTLINE) return glyph;
        if (bold) FT_Outline_Embolden(&slot->outline, face->size->metrics.y_ppem * 64 / 24);
        if (italic) {
            const FT_Matrix shear{0x10000, kObliqueShear, 0, 0x10000};
            FT_Outline_Transform(&slot->outline, &shear);
        }
        if (FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) != 0) return glyph;
        const FT_Bitmap& bitmap = slot->bitmap;
        glyph.left = slot->bitmap_left;
        glyph.top = slot->bitmap_top;
        glyph.width = static_cast<int>(bitmap.width);
        glyph.height = static_cast<int>(bitmap.rows);
        glyph.coverage.resize(static_cast<size_t>(glyph.width) * glyph.height);
        for (int y = 0; y < glyph.height; ++y) {
            const uint8_t* row = bitmap.buffer + static_cast<ptrdiff_t>(y) * bitmap.pitch;
            std::memcpy(glyph.coverage.data() + static_cast<size_t>(y) * glyph.width, row,
                        static_cast<size_t>(glyph.width));
        }
        return glyph;
    }
};

// A font drawing into its device's back buffer; it keeps the device alive.
class Font final : public platform::d3d::Counted<ID3DXFont> {
public:
    Font(platform::d3d::SoftwareDevice* device, std::unique_ptr<Face> face) : device_(device), face_(std::move(face)) {
        device_->AddRef();
    }
    ~Font() override { device_->Release(); }

    HRESULT OnResetDevice() override { return D3D_OK; }
    INT DrawTextA(ID3DXSprite* sprite, const char* text, INT count, RECT* rect, DWORD format,
                  D3DCOLOR color) override;

private:
    platform::d3d::SoftwareDevice* device_;
    std::unique_ptr<Face> face_;
};

INT Font::DrawTextA(ID3DXSprite* sprite, const char* text, INT count, RECT* rect, DWORD, D3DCOLOR color) {
    if (sprite != nullptr || text == nullptr || rect == nullptr) return 0;
    const size_t length = count < 0 ? std::strlen(text) : static_cast<size_t>(count);
    platform::ReportDrawnText(std::string_view(text, length));
    if (!device_->DrawsPixels()) return face_->height;
    const auto* bytes = reinterpret_cast<const uint8_t*>(text);
    const int scale = face_->scale;
    const RECT clip{DevicePixels(rect->left, scale), DevicePixels(rect->top, scale), DevicePixels(rect->right, scale),
                    DevicePixels(rect->bottom, scale)};
    const int baseline = clip.top + face_->ascent;
    int pen = clip.left;
    for (size_t i = 0; i < length;) {
        const bool wide = IsLeadByte(bytes[i]) && i + 1 < length;
        const size_t n = wide ? 2 : 1;
        const uint16_t code = wide ? static_cast<uint16_t>(bytes[i] << 8 | bytes[i + 1]) : bytes[i];
        const Glyph& glyph = face_->Get(code, std::string(text + i, n));
        if (!glyph.coverage.empty()) {
            device_->BlendCoverage(pen + glyph.left, baseline - glyph.top, glyph.width, glyph.height,
                                   glyph.coverage.data(), color, clip);
        }
        pen += face_->width * static_cast<int>(n);
        i += n;
    }
    return face_->height;
}

}  // namespace

HRESULT D3DXCreateFontA(IDirect3DDevice9* device, INT height, UINT width, UINT weight, UINT, BOOL italic, DWORD,
                        DWORD, DWORD, DWORD, const char*, ID3DXFont** font) {
    if (font == nullptr) return D3DERR_INVALIDCALL;
    *font = nullptr;
    if (device == nullptr || height <= 0 || height > 1024 || width > 1024) return D3DERR_INVALIDCALL;
    auto* software = platform::d3d::SoftwareDevice::Of(device);
    auto face = std::make_unique<Face>();
    const int scale = software->Scale();
    face->scale = scale;
    face->height = height;
    face->width = (width > 0 ? static_cast<int>(width) : (height + 1) / 2) * scale;
    face->bold = weight >= kBoldWeight;
    face->italic = italic != FALSE;
    const int cellHeight = height * scale;  // in device pixels
    face->ascent = cellHeight * 7 / 8;
    // A device that draws no pixels needs no glyphs: the face is not even opened.
    const std::string file = software->DrawsPixels() ? platform::GothicFontFile() : std::string();
    if (!file.empty()) {
        std::lock_guard lock(g_freetypeMutex);
        if (g_library == nullptr) FT_Init_FreeType(&g_library);
        FT_Face ft = nullptr;
        if (g_library && FT_New_Face(g_library, file.c_str(), 0, &ft) == 0) {
            // A half-width glyph of this face is half an em wide: an em of twice the
            // width makes every character advance exactly its width or twice it.
            FT_Set_Pixel_Sizes(ft, static_cast<FT_UInt>(2 * face->width), static_cast<FT_UInt>(cellHeight));
            const FT_Size_Metrics& m = ft->size->metrics;
            const long cell = (m.ascender - m.descender) / 64;
            if (cell > 0) face->ascent = static_cast<int>(m.ascender / 64 * cellHeight / cell);
            face->face = ft;
        }
    }
    *font = new Font(software, std::move(face));
    return D3D_OK;
}
