// GDI-style drawing: checked handles, selection, the copies and their clipping, 8-bit
// DIB sections, rectangles, text, bitmap files, painting a window, and drawing from two
// threads at once.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/options.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/gdi_internal.h"
#include "platform/backend/headless.h"
#include "platform/present/shown_picture.h"
#include "platform/core/window.h"
#include "support/bmp_builder.h"
#include "support/headless_fixture.h"

namespace {

class Gdi : public HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        hwnd = OpenWindow(128, 32);
        ASSERT_NE(hwnd, nullptr);
    }

    // A memory DC holding a new w x h bitmap filled with one colour (0xRRGGBB).
    HDC Canvas(int w, int h, uint32_t colour = 0) {
        HDC dc = CreateCompatibleDC(nullptr);
        HBITMAP bitmap = CreateCompatibleBitmap(dc, w, h);
        SelectObject(dc, bitmap);
        Fill(dc, w, h, colour);
        return dc;
    }
    // Paints every pixel of a canvas through a 1 x 1 source.
    void Fill(HDC dc, int w, int h, uint32_t colour) {
        HDC one = CreateCompatibleDC(nullptr);
        const std::string file = WriteFile("fill.bmp", testbmp::Rgb24(1, 1, [&](int, int) { return colour; }));
        HBITMAP bitmap = reinterpret_cast<HBITMAP>(LoadImageA(nullptr, file.c_str(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE));
        SelectObject(one, bitmap);
        StretchBlt(dc, 0, 0, w, h, one, 0, 0, 1, 1, SRCCOPY);
        DeleteDC(one);
        DeleteObject(bitmap);
    }
    // A memory DC holding a picture loaded from a BMP of the given pixels.
    HDC Picture(int w, int h, const std::function<uint32_t(int, int)>& colour) {
        const std::string file = WriteFile("picture.bmp", testbmp::Rgb24(w, h, colour));
        HDC dc = CreateCompatibleDC(nullptr);
        SelectObject(dc, reinterpret_cast<HBITMAP>(LoadImageA(nullptr, file.c_str(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE)));
        return dc;
    }
    // The pixels of a DC's picture (up to 128 x 32), read back through a paint of the
    // test window.
    Surface Read(HDC dc) { return PaintAndRead(hwnd, dc, 128, 32); }

    HWND hwnd = nullptr;
};

TEST_F(Gdi, NullDeletedAndForeignHandlesDoNothing) {
    HDC dc = Canvas(4, 4);
    HDC gone = CreateCompatibleDC(nullptr);
    ASSERT_TRUE(DeleteDC(gone));
    HBITMAP bitmap = CreateCompatibleBitmap(dc, 2, 2);
    ASSERT_TRUE(DeleteObject(bitmap));
    const HDC forged = reinterpret_cast<HDC>(uintptr_t{0x12345678});

    EXPECT_FALSE(DeleteDC(gone));
    EXPECT_FALSE(DeleteObject(bitmap));
    EXPECT_EQ(SelectObject(gone, GetStockObject(BLACK_BRUSH)), nullptr);
    EXPECT_EQ(SelectObject(dc, bitmap), nullptr);
    EXPECT_EQ(SelectObject(dc, reinterpret_cast<HGDIOBJ>(dc)), nullptr);  // a DC is not an object to select
    EXPECT_FALSE(DeleteObject(reinterpret_cast<HGDIOBJ>(dc)));
    EXPECT_FALSE(BitBlt(dc, 0, 0, 4, 4, gone, 0, 0, SRCCOPY));
    EXPECT_FALSE(BitBlt(forged, 0, 0, 4, 4, dc, 0, 0, SRCCOPY));
    EXPECT_FALSE(BitBlt(nullptr, 0, 0, 4, 4, dc, 0, 0, SRCCOPY));
    EXPECT_FALSE(Rectangle(gone, 0, 0, 4, 4));
    EXPECT_FALSE(TextOutA(forged, 0, 0, "a", 1));
    EXPECT_EQ(SetTextColor(gone, 0), CLR_INVALID);
    EXPECT_EQ(SetBkMode(gone, TRANSPARENT), 0);
    EXPECT_EQ(CreateCompatibleDC(forged), nullptr);
    EXPECT_EQ(CreateCompatibleBitmap(gone, 4, 4), nullptr);
    BITMAP info{};
    EXPECT_EQ(GetObjectA(bitmap, sizeof(info), &info), 0);
    EXPECT_EQ(GetObjectA(nullptr, sizeof(info), &info), 0);
    PAINTSTRUCT ps{};
    ps.hdc = dc;
    EXPECT_FALSE(EndPaint(hwnd, &ps));  // not a paint DC of the window
    EXPECT_EQ(GetDC(reinterpret_cast<HWND>(uintptr_t{0x999})), nullptr);
    EXPECT_TRUE(DeleteObject(GetStockObject(WHITE_PEN)));  // stock objects stay
    EXPECT_NE(SelectObject(dc, GetStockObject(WHITE_PEN)), nullptr);
}

TEST_F(Gdi, SelectObjectReturnsWhatItReplaces) {
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP a = CreateCompatibleBitmap(dc, 2, 2);
    HBITMAP b = CreateCompatibleBitmap(dc, 2, 2);
    HGDIOBJ first = SelectObject(dc, a);
    EXPECT_NE(first, nullptr);  // the DC's own 1 x 1 bitmap
    EXPECT_EQ(SelectObject(dc, b), a);
    EXPECT_EQ(SelectObject(dc, first), b);
    EXPECT_EQ(SelectObject(dc, GetStockObject(WHITE_PEN)), GetStockObject(BLACK_PEN));
    EXPECT_EQ(SelectObject(dc, GetStockObject(BLACK_BRUSH)), GetStockObject(WHITE_BRUSH));
    EXPECT_EQ(SelectObject(dc, GetStockObject(SYSTEM_FONT)), GetStockObject(SYSTEM_FONT));
    EXPECT_EQ(SetTextColor(dc, RGB(1, 2, 3)), RGB(0, 0, 0));
    EXPECT_EQ(SetTextColor(dc, 0), RGB(1, 2, 3));
    EXPECT_EQ(SetBkMode(dc, TRANSPARENT), OPAQUE);
    EXPECT_EQ(SetBkMode(dc, 7), 0);
    // A window DC draws into the window, so it takes no bitmap.
    HDC window = GetDC(hwnd);
    EXPECT_EQ(SelectObject(window, a), nullptr);
    EXPECT_EQ(ReleaseDC(hwnd, window), 1);
}

TEST_F(Gdi, GetCurrentObjectTellsWhatIsSelected) {
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP a = CreateCompatibleBitmap(dc, 2, 2);
    const HGDIOBJ own = SelectObject(dc, a);
    EXPECT_EQ(GetCurrentObject(dc, OBJ_BITMAP), a);
    SelectObject(dc, GetStockObject(WHITE_PEN));
    EXPECT_EQ(GetCurrentObject(dc, OBJ_PEN), GetStockObject(WHITE_PEN));
    EXPECT_EQ(GetCurrentObject(dc, OBJ_BRUSH), GetStockObject(WHITE_BRUSH));
    EXPECT_EQ(GetCurrentObject(dc, OBJ_FONT), GetStockObject(SYSTEM_FONT));
    EXPECT_EQ(GetCurrentObject(dc, 3), nullptr);
    SelectObject(dc, own);
    EXPECT_EQ(GetCurrentObject(dc, OBJ_BITMAP), own);
    EXPECT_TRUE(DeleteDC(dc));
    EXPECT_EQ(GetCurrentObject(dc, OBJ_BITMAP), nullptr);
}

TEST_F(Gdi, BitBltCopiesExactlyAndClipsToBothPictures) {
    HDC src = Picture(4, 4, [](int x, int y) { return static_cast<uint32_t>(0x100000 * x + 0x1000 * y + 7); });
    HDC dest = Canvas(16, 8, 0x0000FF);
    ASSERT_TRUE(BitBlt(dest, 0, 0, 4, 4, src, 0, 0, SRCCOPY));
    // Partly outside the destination on the left and the source on the right and bottom.
    ASSERT_TRUE(BitBlt(dest, -2, 5, 6, 6, src, 1, 1, SRCCOPY));
    const Surface s = Read(dest);
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 4; ++x) EXPECT_EQ(s.At(x, y), 0x100000u * x + 0x1000u * y + 7) << x << "," << y;
    }
    // Destination x 0 and 1 take source x 3 and 4 (4 lies outside); rows 5..7 take source rows 1..3.
    EXPECT_EQ(s.At(0, 5), 0x100000u * 3 + 0x1000u * 1 + 7);
    EXPECT_EQ(s.At(0, 7), 0x100000u * 3 + 0x1000u * 3 + 7);
    EXPECT_EQ(s.At(1, 5), 0x0000FFu);
    EXPECT_EQ(s.At(4, 4), 0x0000FFu);
    EXPECT_FALSE(BitBlt(dest, 0, 0, 4, 4, src, 0, 0, 0x00EE0086));  // only SRCCOPY
}

TEST_F(Gdi, TransparentBltLeavesOutExactlyMagenta) {
    const uint32_t colours[4] = {0xFF00FF, 0xFE00FF, 0xFF01FF, 0x123456};
    HDC src = Picture(4, 1, [&](int x, int) { return colours[x]; });
    HDC dest = Canvas(16, 8, 0x00FF00);
    ASSERT_TRUE(TransparentBlt(dest, 0, 0, 4, 1, src, 0, 0, 4, 1, RGB(255, 0, 255)));
    const Surface s = Read(dest);
    EXPECT_EQ(s.At(0, 0), 0x00FF00u);
    EXPECT_EQ(s.At(1, 0), 0xFE00FFu);
    EXPECT_EQ(s.At(2, 0), 0xFF01FFu);
    EXPECT_EQ(s.At(3, 0), 0x123456u);
}

// Keyed copies of a picture with runs of key and other pixels, at offsets that cut runs
// at both ends and hang over the target's edges, match a pixel-by-pixel model; so do
// copies with a second key and after the source is drawn over.
TEST_F(Gdi, TransparentBltMatchesAPixelModelWhereverItCutsTheRuns) {
    auto pattern = [](int x, int y) { return (x / 3 + y) % 3 == 0 ? 0xFF00FFu : (x * 7 + y * 13) % 2 ? 0x00FF00u : 0x102030u + x; };
    HDC src = Picture(40, 12, pattern);
    HDC patch = Canvas(5, 12, 0xFF00FF);
    struct Case {
        const char* what;
        int x, y, w, h, sx, sy;
        COLORREF key;
        bool patched;  // the source's columns 10 to 14 painted with the key first
    };
    const Case cases[] = {
        {"the whole picture", 0, 0, 40, 12, 0, 0, RGB(255, 0, 255), false},
        {"cut inside runs", 5, 3, 23, 7, 4, 2, RGB(255, 0, 255), false},
        {"over the left and top edges", -6, -2, 30, 10, 1, 1, RGB(255, 0, 255), false},
        {"over the right and bottom edges", 110, 25, 40, 12, 0, 0, RGB(255, 0, 255), false},
        {"another key", 0, 0, 40, 12, 0, 0, RGB(0, 255, 0), false},
        {"after the source changed", 0, 0, 40, 12, 0, 0, RGB(255, 0, 255), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.patched) BitBlt(src, 10, 0, 5, 12, patch, 0, 0, SRCCOPY);
        auto source = [&](int x, int y) { return c.patched && x >= 10 && x < 15 ? 0xFF00FFu : pattern(x, y); };
        HDC dest = Canvas(128, 32, 0x445566);
        ASSERT_TRUE(TransparentBlt(dest, c.x, c.y, c.w, c.h, src, c.sx, c.sy, c.w, c.h, c.key));
        const Surface s = Read(dest);
        const uint32_t key = (c.key & 0xFFu) << 16 | (c.key & 0xFF00u) | (c.key >> 16 & 0xFFu);
        for (int y = 0; y < 32; ++y) {
            for (int x = 0; x < 128; ++x) {
                const int u = x - c.x + c.sx, v = y - c.y + c.sy;
                const bool inside = x >= c.x && x < c.x + c.w && y >= c.y && y < c.y + c.h && u < 40 && v < 12;
                const uint32_t want = inside && source(u, v) != key ? source(u, v) : 0x445566u;
                ASSERT_EQ(s.At(x, y), want) << "at " << x << ", " << y;
            }
        }
        DeleteDC(dest);
    }
}

TEST_F(Gdi, AlphaBlendMixesAtTheConstantAlpha) {
    struct Case {
        BYTE alpha;
        uint32_t expected;
    };
    // Source (200, 100, 0) over destination (0, 100, 255).
    for (const Case& c : {Case{255, 0xC86400}, Case{0, 0x0064FF}, Case{128, 0x64647F}, Case{15, 0x0C64F0}}) {
        HDC src = Picture(2, 2, [](int, int) { return 0xC86400u; });
        HDC dest = Canvas(16, 8, 0x0064FF);
        ASSERT_TRUE(AlphaBlend(dest, 0, 0, 2, 2, src, 0, 0, 2, 2, BLENDFUNCTION{AC_SRC_OVER, 0, c.alpha, 0}));
        const Surface s = Read(dest);
        EXPECT_EQ(s.At(1, 1), c.expected) << "alpha " << int(c.alpha);
        EXPECT_EQ(s.At(2, 2), 0x0064FFu);
        HDC stretched = Canvas(4, 4);
        EXPECT_FALSE(AlphaBlend(stretched, 0, 0, 4, 4, src, 0, 0, 2, 2, BLENDFUNCTION{AC_SRC_OVER, 0, 255, 0}));
        EXPECT_FALSE(AlphaBlend(stretched, 0, 0, 2, 2, src, 0, 0, 2, 2, BLENDFUNCTION{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA}));
    }
}

// Every channel value over every other at every alpha: (s * a + d * (255 - a) + 127) / 255.
TEST_F(Gdi, AlphaBlendRoundsEveryChannelValueAtEveryAlpha) {
    HDC src = Picture(256, 256, [](int x, int y) { return static_cast<uint32_t>(x << 16 | y << 8 | ((x + y) & 0xFF)); });
    auto destColour = [](int x, int y) { return static_cast<uint32_t>(y << 16 | x << 8 | ((x * 7) & 0xFF)); };
    HDC dest = Picture(256, 256, destColour);
    platform::gdi::DcView view;
    ASSERT_TRUE(platform::gdi::ViewOf(dest, &view));
    const std::vector<uint32_t> original = view.picture->pixels;
    int wrong = 0;
    for (uint32_t a = 0; a < 256; ++a) {
        view.picture->pixels = original;
        // 253 columns: rows end with pixels past the last group of four.
        ASSERT_TRUE(AlphaBlend(dest, 0, 0, 253, 256, src, 0, 0, 253, 256, BLENDFUNCTION{AC_SRC_OVER, 0, static_cast<BYTE>(a), 0}));
        for (int y = 0; y < 256; ++y) {
            for (int x = 0; x < 256; ++x) {
                const uint32_t sp = static_cast<uint32_t>(x << 16 | y << 8 | ((x + y) & 0xFF)), dp = destColour(x, y);
                uint32_t expected = 0xFF000000u;
                for (int shift : {16, 8, 0})
                    expected |= ((((sp >> shift) & 0xFF) * a + ((dp >> shift) & 0xFF) * (255 - a) + 127) / 255) << shift;
                if (x >= 253) expected = original[static_cast<size_t>(y) * 256 + x];
                const uint32_t got = view.picture->pixels[static_cast<size_t>(y) * 256 + x];
                if (got != expected && ++wrong <= 3)
                    ADD_FAILURE() << std::hex << "alpha " << a << " at (" << x << ", " << y << "): " << got << " expected " << expected;
            }
        }
    }
    EXPECT_EQ(wrong, 0);
}

TEST_F(Gdi, RectangleFillsWithTheBrushAndOutlinesWithThePen) {
    HDC dc = Canvas(16, 8, 0x0000FF);
    SelectObject(dc, GetStockObject(WHITE_PEN));
    SelectObject(dc, GetStockObject(BLACK_BRUSH));
    ASSERT_TRUE(Rectangle(dc, 6, 5, 2, 1));  // corners in any order
    Surface s = Read(dc);
    EXPECT_EQ(s.At(2, 1), 0xFFFFFFu);
    EXPECT_EQ(s.At(5, 1), 0xFFFFFFu);
    EXPECT_EQ(s.At(2, 4), 0xFFFFFFu);
    EXPECT_EQ(s.At(5, 4), 0xFFFFFFu);
    EXPECT_EQ(s.At(3, 2), 0x000000u);
    EXPECT_EQ(s.At(4, 3), 0x000000u);
    EXPECT_EQ(s.At(6, 2), 0x0000FFu);  // right and bottom edges excluded
    EXPECT_EQ(s.At(3, 5), 0x0000FFu);
    // Larger than the picture: the outline shows only along the top row and left column.
    ASSERT_TRUE(Rectangle(dc, 0, 0, 700, 525));
    s = Read(dc);
    EXPECT_EQ(s.At(0, 0), 0xFFFFFFu);
    EXPECT_EQ(s.At(15, 0), 0xFFFFFFu);
    EXPECT_EQ(s.At(0, 7), 0xFFFFFFu);
    EXPECT_EQ(s.At(15, 7), 0x000000u);
    EXPECT_EQ(s.At(1, 1), 0x000000u);
}

TEST_F(Gdi, DibSectionRowsAreBottomUpAndShowThroughTheColourTable) {
    struct {
        BITMAPINFOHEADER bmiHeader;
        RGBQUAD bmiColors[256];
    } info{};
    info.bmiHeader = BITMAPINFOHEADER{sizeof(BITMAPINFOHEADER), 6, 3, 1, 8, BI_RGB, 0, 0, 0, 0, 0};
    info.bmiColors[1] = RGBQUAD{0x30, 0x20, 0x10, 0};
    HDC dc = CreateCompatibleDC(nullptr);
    void* bits = nullptr;
    HBITMAP dib = CreateDIBSection(dc, reinterpret_cast<const BITMAPINFO*>(&info), DIB_RGB_COLORS, &bits, nullptr, 0);
    ASSERT_NE(dib, nullptr);
    ASSERT_NE(bits, nullptr);
    BITMAP bm{};
    ASSERT_EQ(GetObjectA(dib, sizeof(bm), &bm), static_cast<int>(sizeof(bm)));
    EXPECT_EQ(bm.bmWidth, 6);
    EXPECT_EQ(bm.bmHeight, 3);
    EXPECT_EQ(bm.bmWidthBytes, 8);  // rows padded to 4 bytes
    EXPECT_EQ(bm.bmBitsPixel, 8);
    EXPECT_EQ(bm.bmBits, bits);
    auto* pixels = static_cast<uint8_t*>(bits);
    pixels[0] = 1;      // first row in memory: the bottom row, x 0
    pixels[8 + 5] = 2;  // the middle row, x 5
    HGDIOBJ old = SelectObject(dc, dib);
    RGBQUAD two = {0xCC, 0xBB, 0xAA, 0};
    EXPECT_EQ(SetDIBColorTable(dc, 2, 1, &two), 1u);
    EXPECT_EQ(SetDIBColorTable(dc, 255, 5, info.bmiColors), 1u);  // clipped to the table
    HDC dest = Canvas(16, 8, 0xFFFFFF);
    ASSERT_TRUE(BitBlt(dest, 0, 0, 6, 3, dc, 0, 0, SRCCOPY));
    const Surface s = Read(dest);
    EXPECT_EQ(s.At(0, 2), 0x102030u);
    EXPECT_EQ(s.At(5, 1), 0xAABBCCu);
    EXPECT_EQ(s.At(0, 0), 0x000000u);
    EXPECT_EQ(s.At(6, 0), 0xFFFFFFu);
    EXPECT_EQ(SelectObject(dc, old), dib);
    // Only uncompressed 8-bit sections are offered.
    info.bmiHeader.biBitCount = 24;
    EXPECT_EQ(CreateDIBSection(dc, reinterpret_cast<const BITMAPINFO*>(&info), DIB_RGB_COLORS, &bits, nullptr, 0), nullptr);
    EXPECT_EQ(bits, nullptr);
}

// Copies out of an 8-bit picture show its rows and colours as they are at each copy:
// rows written through the bits pointer between copies, a changed colour table, and
// copies that sample other columns.
TEST_F(Gdi, CopiesOutOfADibSectionFollowItsBitsAndColours) {
    struct {
        BITMAPINFOHEADER bmiHeader;
        RGBQUAD bmiColors[256];
    } info{};
    info.bmiHeader = BITMAPINFOHEADER{sizeof(BITMAPINFOHEADER), 16, 8, 1, 8, BI_RGB, 0, 0, 0, 0, 0};
    for (int i = 0; i < 5; ++i) info.bmiColors[i] = RGBQUAD{static_cast<BYTE>(40 * i), 7, static_cast<BYTE>(200 - i), 0};
    HDC dc = CreateCompatibleDC(nullptr);
    void* bits = nullptr;
    HBITMAP dib = CreateDIBSection(dc, reinterpret_cast<const BITMAPINFO*>(&info), DIB_RGB_COLORS, &bits, nullptr, 0);
    ASSERT_NE(bits, nullptr);
    SelectObject(dc, dib);
    auto* index = static_cast<uint8_t*>(bits);  // bottom-up rows of 16 bytes
    auto at = [&](int x, int y) -> uint8_t& { return index[(7 - y) * 16 + x]; };
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 16; ++x) at(x, y) = static_cast<uint8_t>((x + 3 * y) % 5);
    }
    auto colour = [&](int x, int y) {
        const RGBQUAD q = info.bmiColors[at(x, y)];
        return static_cast<uint32_t>(q.rgbRed << 16 | q.rgbGreen << 8 | q.rgbBlue);
    };
    HDC dest = Canvas(128, 32, 0xFFFFFF);
    // Copies the picture twice its size (or at its size from column 4) and checks every
    // pixel the copy drew.
    auto copyAndCheck = [&](bool stretch) {
        if (stretch) {
            ASSERT_TRUE(StretchBlt(dest, 0, 0, 32, 16, dc, 0, 0, 16, 8, SRCCOPY));
        } else {
            ASSERT_TRUE(BitBlt(dest, 0, 0, 12, 8, dc, 4, 0, SRCCOPY));
        }
        const Surface s = Read(dest);
        for (int y = 0; y < (stretch ? 16 : 8); ++y) {
            for (int x = 0; x < (stretch ? 32 : 12); ++x) {
                ASSERT_EQ(s.At(x, y), stretch ? colour(x / 2, y / 2) : colour(x + 4, y)) << x << ", " << y;
            }
        }
    };
    copyAndCheck(true);
    copyAndCheck(true);
    at(3, 2) = 4;  // one row changes
    at(15, 2) = 0;
    copyAndCheck(true);
    info.bmiColors[4] = RGBQUAD{1, 2, 3, 0};  // one colour changes
    ASSERT_EQ(SetDIBColorTable(dc, 4, 1, &info.bmiColors[4]), 1u);
    copyAndCheck(true);
    copyAndCheck(false);  // other columns
    at(6, 7) = 1;
    copyAndCheck(false);
    copyAndCheck(true);
    DeleteDC(dc);
    DeleteObject(dib);
}

TEST_F(Gdi, StretchBltSamplesTheNearestPixelAndClips) {
    HDC src = Picture(2, 2, [](int x, int y) { return x == 0 ? (y == 0 ? 0x111111u : 0x222222u) : (y == 0 ? 0x333333u : 0x444444u); });
    HDC dest = Canvas(16, 8, 0x0000FF);
    ASSERT_TRUE(StretchBlt(dest, 0, -2, 4, 8, src, 0, 0, 2, 2, SRCCOPY));  // 2 x 2 scaled to 4 x 8, from row -2
    const Surface s = Read(dest);
    EXPECT_EQ(s.At(0, 0), 0x111111u);
    EXPECT_EQ(s.At(1, 1), 0x111111u);
    EXPECT_EQ(s.At(2, 1), 0x333333u);
    EXPECT_EQ(s.At(1, 2), 0x222222u);
    EXPECT_EQ(s.At(3, 5), 0x444444u);
    EXPECT_EQ(s.At(3, 6), 0x0000FFu);
    EXPECT_EQ(s.At(4, 0), 0x0000FFu);
}

// Alike whether pictures are drawn or only results count (when a loaded bitmap keeps its
// size alone).
TEST_F(Gdi, LoadImageReadsBitmapFilesAtTheirOwnSize) {
    const std::string picture = testbmp::Rgb24(5, 3, [](int, int) { return 0xABCDEFu; });
    const std::string file = WriteFile("p.bmp", picture);
    const std::string cut = WriteFile("cut.bmp", picture.substr(0, picture.size() - 4));
    struct Mode {
        explicit Mode(bool resultsOnly) { platform::options::SetResultsOnly(resultsOnly); }
        ~Mode() { platform::options::SetResultsOnly(false); }
    };
    for (const bool resultsOnly : {false, true}) {
        SCOPED_TRACE(resultsOnly ? "only results count" : "drawing");
        const Mode mode(resultsOnly);
        HANDLE image = LoadImageA(nullptr, file.c_str(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE);
        ASSERT_NE(image, nullptr);
        BITMAP bm{};
        EXPECT_EQ(GetObjectA(reinterpret_cast<HGDIOBJ>(image), sizeof(bm), &bm), static_cast<int>(sizeof(bm)));
        EXPECT_EQ(bm.bmWidth, 5);
        EXPECT_EQ(bm.bmHeight, 3);
        EXPECT_EQ(bm.bmBitsPixel, 32);
        EXPECT_EQ(GetObjectA(reinterpret_cast<HGDIOBJ>(image), 4, &bm), 0);  // too small a buffer
        HDC dc = CreateCompatibleDC(nullptr);
        SelectObject(dc, reinterpret_cast<HBITMAP>(image));
        HDC canvas = Canvas(8, 8);
        EXPECT_TRUE(BitBlt(canvas, 1, 1, 5, 3, dc, 0, 0, SRCCOPY));
        EXPECT_TRUE(TransparentBlt(canvas, 0, 0, 5, 3, dc, 0, 0, 5, 3, 0xFF00FF));
        DeleteDC(canvas);
        DeleteDC(dc);
        DeleteObject(reinterpret_cast<HGDIOBJ>(image));
        EXPECT_EQ(LoadImageA(nullptr, (scratch + "/missing.bmp").c_str(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE),
                  nullptr);
        EXPECT_EQ(LoadImageA(nullptr, WriteFile("junk.bmp", "BMjunk").c_str(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE),
                  nullptr);
        EXPECT_EQ(LoadImageA(nullptr, cut.c_str(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE), nullptr);
        EXPECT_EQ(LoadImageA(nullptr, file.c_str(), IMAGE_BITMAP, 10, 10, LR_LOADFROMFILE), nullptr);
        EXPECT_EQ(LoadImageA(nullptr, file.c_str(), IMAGE_BITMAP, 0, 0, 0), nullptr);
    }
}

TEST_F(Gdi, TextOutDrawsCp932InTheSystemFont) {
    HDC dc = Canvas(100, 20, 0x0000FF);
    SetBkMode(dc, TRANSPARENT);
    ASSERT_TRUE(TextOutA(dc, 2, 2, "\x8c\x76\x91\xaa\x92\x86\x82\xc5\x82\xb7", 10));  // 計測中です
    Surface s = Read(dc);
    int ink = 0, inkLeft = 100, inkRight = 0;
    for (int y = 0; y < 20; ++y) {
        for (int x = 0; x < 100; ++x) {
            if (s.At(x, y) == 0x000000u) {
                ++ink;
                inkLeft = std::min(inkLeft, x);
                inkRight = std::max(inkRight, x);
            } else {
                EXPECT_EQ(s.At(x, y), 0x0000FFu);  // transparent: the rest untouched
            }
        }
    }
    EXPECT_GT(ink, 100);
    EXPECT_GE(inkLeft, 2);
    EXPECT_GT(inkRight, 50);  // five full-width characters 12 pixels apart
    EXPECT_LT(inkRight, 64);
    // Opaque mode fills the character cell with the background colour (white).
    HDC small = Canvas(16, 16, 0x0000FF);
    ASSERT_TRUE(TextOutA(small, 0, 0, " ", 1));
    s = Read(small);
    EXPECT_EQ(s.At(0, 0), 0xFFFFFFu);
    EXPECT_EQ(s.At(5, 11), 0xFFFFFFu);
    EXPECT_EQ(s.At(6, 0), 0x0000FFu);
    EXPECT_EQ(s.At(0, 12), 0x0000FFu);
}

TEST_F(Gdi, EndPaintShowsTheClientPicture) {
    HDC src = Picture(16, 8, [](int x, int y) { return static_cast<uint32_t>(x * 16 + y); });
    const uint64_t before = platform::headless::ShownCount(hwnd);
    PAINTSTRUCT ps;
    ASSERT_NE(BeginPaint(hwnd, &ps), nullptr);
    EXPECT_EQ(ps.rcPaint.right, 128);
    EXPECT_EQ(ps.rcPaint.bottom, 32);
    BitBlt(ps.hdc, 0, 0, 16, 8, src, 0, 0, SRCCOPY);
    EXPECT_EQ(platform::headless::ShownCount(hwnd), before);
    ASSERT_TRUE(EndPaint(hwnd, &ps));
    EXPECT_EQ(platform::headless::ShownCount(hwnd), before + 1);
    const auto shown = platform::headless::Shown(hwnd);
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->At(15, 7) & 0xFFFFFFu, 15u * 16 + 7);
    EXPECT_FALSE(EndPaint(hwnd, &ps));  // the paint DC is gone
}

TEST_F(Gdi, AWindowDcShowsItsPictureOnReleaseOnlyWhenDrawnInto) {
    const uint64_t before = platform::headless::ShownCount(hwnd);
    ReleaseDC(hwnd, GetDC(hwnd));  // the window's first DC: a new client picture
    EXPECT_EQ(platform::headless::ShownCount(hwnd), before);
    HDC client = GetDC(hwnd);
    Rectangle(client, 0, 0, 4, 4);
    ReleaseDC(hwnd, client);
    EXPECT_EQ(platform::headless::ShownCount(hwnd), before + 1);
    ReleaseDC(hwnd, GetDC(hwnd));
    EXPECT_EQ(platform::headless::ShownCount(hwnd), before + 1);
}

TEST_F(Gdi, APaintOfAnUnchangedPictureHandsTheWindowNothingNew) {
    HDC src = Canvas(128, 32, 0x112233);
    auto paint = [&] {
        PAINTSTRUCT ps;
        BeginPaint(hwnd, &ps);
        BitBlt(ps.hdc, 0, 0, 128, 32, src, 0, 0, SRCCOPY);
        EndPaint(hwnd, &ps);
        return platform::headless::Shown(hwnd);
    };
    const auto first = paint();
    ASSERT_NE(first, nullptr);
    // The same copy of the same picture: the window keeps what it shows, and the paint
    // still counts as a picture shown.
    const uint64_t count = platform::headless::ShownCount(hwnd);
    EXPECT_EQ(paint(), first);
    EXPECT_EQ(platform::headless::ShownCount(hwnd), count + 1);

    // After each change the next paint shows the source's pixels, leaving the picture
    // shown before as it was.
    struct Case {
        const char* change;
        std::function<void()> apply;
        uint32_t colour;
    };
    const Case cases[] = {
        {"the source drawn into", [&] { Fill(src, 128, 32, 0x445566); }, 0x445566},
        {"the client drawn into",
         [&] {
             HDC client = GetDC(hwnd);
             Rectangle(client, 0, 0, 64, 16);
             ReleaseDC(hwnd, client);
         },
         0x445566},
        {"the device showing its own picture",
         [&] {
             const Surface blue(128, 32, 0xFF0000FFu);
             platform::ShowTaken(hwnd, platform::TakeFrame(hwnd, FirstFrame(blue)));
         },
         0x445566},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        const auto before = platform::headless::Shown(hwnd);
        const Surface beforePixels = *before;
        c.apply();
        const auto shown = paint();
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(before->pixels, beforePixels.pixels);  // a picture the window holds is never drawn into
        EXPECT_EQ(shown->At(0, 0) & 0xFFFFFFu, c.colour);
        EXPECT_EQ(shown->At(10, 10) & 0xFFFFFFu, c.colour);
        EXPECT_EQ(shown->At(127, 31) & 0xFFFFFFu, c.colour);
    }
}

// Over a run of paints that redraw all, part or none of the window, each shown picture is
// exactly what the same calls made of a memory picture, the one shown before it stays as
// it was, and the damage names exactly the rows that changed.
TEST_F(Gdi, EveryPaintShowsTheWholeClientPictureAndNamesTheRowsThatChanged) {
    HDC mirror = Canvas(128, 32);
    HDC stripes = Picture(128, 32, [](int x, int y) { return static_cast<uint32_t>(y * 0x010203 + x); });
    HDC dots = Picture(16, 8, [](int x, int y) { return (x + y) % 2 ? 0x00FF00u : 0x0000FFu; });
    struct Step {
        const char* what;
        std::function<void(HDC)> draw;
    };
    const Step steps[] = {
        {"a copy over the whole window", [&](HDC dc) { BitBlt(dc, 0, 0, 128, 32, stripes, 0, 0, SRCCOPY); }},
        {"a rectangle over rows 4 to 9",
         [&](HDC dc) {
             SelectObject(dc, GetStockObject(WHITE_BRUSH));
             Rectangle(dc, 10, 4, 40, 10);
         }},
        {"text", [&](HDC dc) { TextOutA(dc, 50, 14, "ab", 2); }},
        {"a copy over rows 20 to 27", [&](HDC dc) { BitBlt(dc, 30, 20, 16, 8, dots, 0, 0, SRCCOPY); }},
        {"a colour-keyed copy", [&](HDC dc) { TransparentBlt(dc, 0, 24, 16, 8, dots, 0, 0, 16, 8, RGB(0, 0, 255)); }},
        {"the whole picture again", [&](HDC dc) { BitBlt(dc, 0, 0, 128, 32, stripes, 0, 0, SRCCOPY); }},
        {"a stretch over the whole window", [&](HDC dc) { StretchBlt(dc, 0, 0, 128, 32, dots, 0, 0, 16, 8, SRCCOPY); }},
        {"the same stretch", [&](HDC dc) { StretchBlt(dc, 0, 0, 128, 32, dots, 0, 0, 16, 8, SRCCOPY); }},
        {"a copy over the whole window, then a rectangle",
         [&](HDC dc) {
             BitBlt(dc, 0, 0, 128, 32, stripes, 0, 0, SRCCOPY);
             SelectObject(dc, GetStockObject(BLACK_BRUSH));
             Rectangle(dc, 60, 26, 70, 30);
         }},
        {"a copy of whole rows 8 to 11", [&](HDC dc) { BitBlt(dc, 0, 8, 128, 4, stripes, 0, 0, SRCCOPY); }},
        {"a copy hanging over the bottom edge", [&](HDC dc) { BitBlt(dc, 100, 28, 16, 8, stripes, 0, 0, SRCCOPY); }},
        {"a copy over the whole window from the left", [&](HDC dc) { BitBlt(dc, 0, 0, 128, 32, stripes, 4, 0, SRCCOPY); }},
    };
    platform::gdi::DcView view;
    ASSERT_TRUE(platform::gdi::ViewOf(mirror, &view));
    std::shared_ptr<const Surface> before;
    Surface beforePixels;
    // The damage names exactly the rows in which the two pictures differ.
    auto checkDamage = [](const Surface& shown, const Surface& before, const Damage& damage) {
        std::vector<bool> named(32, false);
        for (const PixelRect& r : damage.rects) {
            EXPECT_EQ(r.x0, 0);
            EXPECT_EQ(r.x1, 128);
            for (int y = r.y0; y < r.y1; ++y) named[static_cast<size_t>(y)] = true;
        }
        for (int y = 0; y < 32; ++y) {
            const bool differs = !std::equal(shown.Row(y), shown.Row(y) + 128, before.Row(y));
            EXPECT_EQ(named[static_cast<size_t>(y)], differs) << "row " << y;
        }
    };
    // Two rounds of the steps one after the other, by window DCs and then by paints.
    for (int round = 0; round < 2; ++round) {
        for (const Step& step : steps) {
            SCOPED_TRACE(std::string(step.what) + (round ? ", by a paint" : ", by a window DC"));
            step.draw(mirror);
            if (round == 0) {
                HDC client = GetDC(hwnd);
                step.draw(client);
                ReleaseDC(hwnd, client);
            } else {
                PAINTSTRUCT ps;
                step.draw(BeginPaint(hwnd, &ps));
                EndPaint(hwnd, &ps);
            }
            const auto shown = platform::headless::Shown(hwnd);
            ASSERT_NE(shown, nullptr);
            EXPECT_EQ(shown->pixels, view.picture->pixels);
            if (before) {
                EXPECT_EQ(before->pixels, beforePixels.pixels);
                const Damage damage = platform::headless::LastDamage(hwnd);
                ASSERT_FALSE(damage.whole);
                checkDamage(*shown, *before, damage);
            }
            before = shown;
            beforePixels = *shown;
        }
    }
    // Then each step alone, on a new client picture first painted with the stripes: its
    // rows are compared and named exactly.
    for (const Step& step : steps) {
        SCOPED_TRACE(std::string(step.what) + ", alone");
        for (HDC dc : {mirror, static_cast<HDC>(nullptr)}) {
            HDC target = dc ? dc : GetDC(hwnd);
            BitBlt(target, 0, 0, 128, 32, stripes, 0, 0, SRCCOPY);
            if (!dc) ReleaseDC(hwnd, target);
        }
        const auto base = platform::headless::Shown(hwnd);
        step.draw(mirror);
        HDC client = GetDC(hwnd);
        step.draw(client);
        ReleaseDC(hwnd, client);
        const auto shown = platform::headless::Shown(hwnd);
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(shown->pixels, view.picture->pixels);
        if (shown == base) continue;  // nothing changed: nothing new was shown
        const Damage damage = platform::headless::LastDamage(hwnd);
        ASSERT_FALSE(damage.whole);
        checkDamage(*shown, *base, damage);
    }
}

// A memory picture wider than the window, copied over all of it at each paint (the front
// end's way), drawn over wholly, in part or not at all between paints, and sometimes
// drawn over in the window after the copy: over a run of frames, each shown picture is
// exactly what the same calls make of memory pictures, the ones shown before stay as they
// were, and the damage names exactly the rows that changed.
TEST_F(Gdi, AWholeWindowCopyOfAWiderPictureShowsExactlyItsPart) {
    HDC frame = Canvas(130, 32);
    HDC mirrorFrame = Canvas(130, 32);
    HDC mirror = Canvas(128, 32);
    HDC stripes = Picture(128, 32, [](int x, int y) { return static_cast<uint32_t>(y * 0x010203 + x); });
    HDC dots = Picture(16, 8, [](int x, int y) { return (x + y) % 2 ? 0x00FF00u : 0x0000FFu; });
    int shift = 0;
    // Two halves side by side, moving a little each frame.
    auto cover = [&](HDC dc) {
        BitBlt(dc, 0, 0, 65, 32, stripes, shift % 7, 0, SRCCOPY);
        BitBlt(dc, 65, 0, 65, 32, stripes, 60 - shift % 5, 0, SRCCOPY);
    };
    struct Step {
        const char* what;
        std::function<void(HDC)> draw;
        std::function<void(HDC)> overCopy;  // drawn into the window after the frame's copy
    };
    auto none = [](HDC) {};
    const Step steps[] = {
        {"a cover", cover, none},
        {"a cover and a blended strip",
         [&](HDC dc) {
             cover(dc);
             AlphaBlend(dc, 0, 10, 128, 6, dots, 0, 0, 16, 6, BLENDFUNCTION{AC_SRC_OVER, 0, 0, 0});
             AlphaBlend(dc, 0, 10, 16, 6, dots, 0, 0, 16, 6, BLENDFUNCTION{AC_SRC_OVER, 0, 128, 0});
         },
         none},
        {"a cover and text",
         [&](HDC dc) {
             cover(dc);
             TextOutA(dc, 20, 8, "ab", 2);
         },
         none},
        {"a cover and a colour-keyed copy",
         [&](HDC dc) {
             cover(dc);
             TransparentBlt(dc, 40, 20, 16, 8, dots, 0, 0, 16, 8, RGB(0, 0, 255));
         },
         none},
        {"a rectangle alone",
         [&](HDC dc) {
             SelectObject(dc, GetStockObject(WHITE_BRUSH));
             Rectangle(dc, 10, 4, 40, 10);
         },
         none},
        {"nothing", none, none},
        {"a rectangle over all and text",
         [&](HDC dc) {
             SelectObject(dc, GetStockObject(BLACK_BRUSH));
             Rectangle(dc, 0, 0, 130, 32);
             TextOutA(dc, 100, 20, "c", 1);
         },
         none},
        {"nothing after a lent frame", none, none},
        {"text alone", [&](HDC dc) { TextOutA(dc, 5, 12, "xy", 2); }, none},
        {"a cover after text", cover, none},
        {"a cover and a rectangle in the window after the copy", cover,
         [&](HDC dc) {
             SelectObject(dc, GetStockObject(BLACK_BRUSH));
             Rectangle(dc, 60, 26, 70, 30);
         }},
        {"a cover after the window's own picture", cover, none},
        {"a colour-keyed copy alone",
         [&](HDC dc) { TransparentBlt(dc, 90, 2, 16, 8, dots, 0, 0, 16, 8, RGB(0, 255, 0)); }, none},
        {"a cover after a copied frame", cover, none},
        {"half a cover", [&](HDC dc) { BitBlt(dc, 0, 0, 65, 32, stripes, 3, 0, SRCCOPY); }, none},
        {"a cover of the window's part only", [&](HDC dc) { BitBlt(dc, 0, 0, 128, 32, stripes, 0, 0, SRCCOPY); }, none},
        {"a colour-keyed copy outside the window's part",
         [&](HDC dc) {
             BitBlt(dc, 0, 0, 128, 32, stripes, 0, 0, SRCCOPY);
             TransparentBlt(dc, 126, 0, 4, 8, dots, 0, 0, 4, 8, RGB(0, 0, 255));
         },
         none},
    };
    PAINTSTRUCT ps;
    BitBlt(BeginPaint(hwnd, &ps), 0, 0, 128, 32, frame, 0, 0, SRCCOPY);
    EndPaint(hwnd, &ps);
    platform::gdi::DcView view;
    ASSERT_TRUE(platform::gdi::ViewOf(mirror, &view));
    // The pictures shown last, and their pixels then.
    std::vector<std::pair<std::shared_ptr<const Surface>, Surface>> held;
    ASSERT_NE(platform::headless::Shown(hwnd), nullptr);
    held.emplace_back(platform::headless::Shown(hwnd), *platform::headless::Shown(hwnd));
    for (int round = 0; round < 2; ++round) {
        for (const Step& step : steps) {
            SCOPED_TRACE(std::string(step.what) + ", round " + std::to_string(round));
            ++shift;
            step.draw(frame);
            step.draw(mirrorFrame);
            BitBlt(mirror, 0, 0, 128, 32, mirrorFrame, 0, 0, SRCCOPY);
            step.overCopy(mirror);
            HDC paint = BeginPaint(hwnd, &ps);
            BitBlt(paint, 0, 0, 128, 32, frame, 0, 0, SRCCOPY);
            step.overCopy(paint);
            EndPaint(hwnd, &ps);

            const auto shown = platform::headless::Shown(hwnd);
            ASSERT_NE(shown, nullptr);
            ASSERT_EQ(shown->width, 128);
            ASSERT_EQ(shown->height, 32);
            for (int y = 0; y < 32; ++y) {
                ASSERT_TRUE(std::equal(shown->Row(y), shown->Row(y) + 128, view.picture->Row(y))) << "row " << y;
            }
            const auto& [before, beforePixels] = held.back();
            const Damage damage = platform::headless::LastDamage(hwnd);
            ASSERT_FALSE(damage.whole);
            {
                std::vector<bool> named(32, false);
                for (const PixelRect& r : damage.rects) {
                    for (int y = r.y0; y < r.y1; ++y) named[static_cast<size_t>(y)] = true;
                }
                for (int y = 0; y < 32; ++y) {
                    EXPECT_EQ(named[static_cast<size_t>(y)], !std::equal(shown->Row(y), shown->Row(y) + 128, before->Row(y)))
                        << "row " << y;
                }
            }
            held.emplace_back(shown, *shown);
            if (held.size() > 3) held.erase(held.begin());
            for (const auto& [picture, pixels] : held) EXPECT_EQ(picture->pixels, pixels.pixels);
        }
    }
}

// Whole-window copies from different pictures and paints that draw only a part, in an
// order that brings rows back and forth: each shown picture is what the same calls make
// of a memory picture.
TEST_F(Gdi, WholeWindowCopiesAndPartialPaintsInAnyOrderShowWhatWasDrawn) {
    auto stripes = [](int x, int y) { return static_cast<uint32_t>(y * 0x010203 + x); };
    HDC base = Picture(128, 32, stripes);
    HDC high = Picture(128, 32, [&](int x, int y) { return y >= 4 && y < 8 ? 0x00FF00u : stripes(x, y); });
    HDC low = Picture(128, 32, [&](int x, int y) { return (y >= 20 && y < 23) || y == 31 ? 0xFF0000u : stripes(x, y); });
    HDC mirror = Canvas(128, 32);
    platform::gdi::DcView view;
    ASSERT_TRUE(platform::gdi::ViewOf(mirror, &view));
    auto square = [](HDC dc) {
        SelectObject(dc, GetStockObject(WHITE_BRUSH));
        Rectangle(dc, 40, 20, 50, 28);
    };
    struct Paint {
        HDC whole;  // copied over the whole window, or null
        bool square;
    };
    const Paint paints[] = {{base, false}, {high, false}, {high, false}, {high, false}, {base, false},
                            {base, false}, {nullptr, true}, {low, false},  {base, false}, {low, false},
                            {low, false},  {high, false}, {nullptr, true}, {nullptr, true}, {high, false},
                            {high, false}, {base, false}, {base, false}};
    int number = 0;
    for (const Paint& paint : paints) {
        SCOPED_TRACE("paint " + std::to_string(number++));
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(hwnd, &ps);
        for (HDC target : {mirror, dc}) {
            if (paint.whole) BitBlt(target, 0, 0, 128, 32, paint.whole, 0, 0, SRCCOPY);
            if (paint.square) square(target);
        }
        EndPaint(hwnd, &ps);
        EXPECT_EQ(platform::headless::Shown(hwnd)->pixels, view.picture->pixels);
    }
}

TEST_F(Gdi, DestroyingTheWindowFreesItsClientPicture) {
    const std::weak_ptr<platform::gdi::Picture> picture = platform::gdi::ClientPicture(hwnd);
    ASSERT_FALSE(picture.expired());
    ASSERT_TRUE(DestroyWindow(hwnd));
    EXPECT_TRUE(picture.expired());
}

TEST_F(Gdi, FormattingHelpers) {
    char buffer[1100];
    EXPECT_EQ(wsprintfA(buffer, "FPS=%03d", 59), 7);
    EXPECT_STREQ(buffer, "FPS=059");
    EXPECT_EQ(lstrlenA(buffer), 7);
    EXPECT_EQ(lstrlenA(nullptr), 0);
    const std::string longText(1500, 'x');
    EXPECT_EQ(wsprintfA(buffer, "%s", longText.c_str()), 1023);  // at most 1024 bytes with the zero
    EXPECT_EQ(std::strlen(buffer), 1023u);
}

// One thread draws into a picture while another copies it to the window and a third
// deletes and recreates DCs: every call finishes and no memory is torn.
TEST_F(Gdi, DrawingAndPaintingFromTwoThreads) {
    HDC shared = Canvas(16, 8);
    std::atomic<bool> stop{false};
    std::thread painter([&] {
        HDC src = CreateCompatibleDC(nullptr);
        HBITMAP bitmap = CreateCompatibleBitmap(src, 16, 8);
        SelectObject(src, bitmap);
        while (!stop) {
            SelectObject(shared, GetStockObject(BLACK_BRUSH));
            Rectangle(shared, 0, 0, 16, 8);
            SelectObject(shared, GetStockObject(WHITE_BRUSH));
            TextOutA(shared, 0, 0, "ab", 2);
            BitBlt(shared, 2, 2, 8, 4, src, 0, 0, SRCCOPY);
            HDC temp = CreateCompatibleDC(nullptr);
            SelectObject(temp, bitmap);
            DeleteDC(temp);
        }
        DeleteDC(src);
        DeleteObject(bitmap);
    });
    for (int i = 0; i < 300; ++i) {
        PAINTSTRUCT ps;
        HDC paint = BeginPaint(hwnd, &ps);
        EXPECT_TRUE(BitBlt(paint, 0, 0, 16, 8, shared, 0, 0, SRCCOPY));
        EndPaint(hwnd, &ps);
    }
    stop = true;
    painter.join();
    EXPECT_TRUE(DeleteDC(shared));
}

}  // namespace
