// GDI-style drawing at render scales 2 and 3: each scene drawn at logical coordinates
// gives the 1× scene enlarged with nearest pixels when its pictures are 1× pictures
// enlarged; 8-bit DIB sections stay 1× and stretch into larger pictures; sizes reported
// stay logical; bitmap files take the pack's own larger drawing; text is rendered at the
// larger size.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <sstream>
#include <string>
#include <tuple>

#include "platform/backend/headless.h"
#include "platform/core/options.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/gdi_internal.h"
#include "platform/image/image.h"
#include "platform/image/scale.h"
#include "support/bmp_builder.h"
#include "support/headless_fixture.h"

namespace {

constexpr int kClientWidth = 48, kClientHeight = 24;
constexpr uint32_t kMagenta = 0xFF00FF;

// Where two pictures first differ, for a failure message; empty when they are equal.
std::string Difference(const Surface& a, const Surface& b) {
    if (a.width != b.width || a.height != b.height) {
        std::ostringstream out;
        out << a.width << " x " << a.height << " against " << b.width << " x " << b.height;
        return out.str();
    }
    for (int y = 0; y < a.height; ++y) {
        for (int x = 0; x < a.width; ++x) {
            if (a.At(x, y) == b.At(x, y)) continue;
            std::ostringstream out;
            out << std::hex << "at (" << std::dec << x << ", " << y << "): " << std::hex << a.At(x, y) << " against "
                << b.At(x, y);
            return out.str();
        }
    }
    return "";
}

// The ink of one colour in a picture: how many pixels, and the rows and columns it spans.
struct Ink {
    int count = 0, left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;
};
Ink InkOf(const Surface& s, uint32_t colour) {
    Ink ink;
    for (int y = 0; y < s.height; ++y) {
        for (int x = 0; x < s.width; ++x) {
            if (s.At(x, y) != colour) continue;
            ++ink.count;
            ink.left = std::min(ink.left, x);
            ink.top = std::min(ink.top, y);
            ink.right = std::max(ink.right, x);
            ink.bottom = std::max(ink.bottom, y);
        }
    }
    return ink;
}

class GdiAtScale : public HeadlessTest {
public:
    void SetUp() override {
        HeadlessTest::SetUp();
        hwnd = OpenWindow(kClientWidth, kClientHeight);
        ASSERT_NE(hwnd, nullptr);
    }

    // A memory DC holding a new bitmap of w x h logical pixels in one colour (0xRRGGBB).
    HDC Canvas(int w, int h, uint32_t colour) {
        HDC dc = CreateCompatibleDC(nullptr);
        SelectObject(dc, CreateCompatibleBitmap(dc, w, h));
        HDC one = Picture(1, 1, [colour](int, int) { return colour; });
        StretchBlt(dc, 0, 0, w, h, one, 0, 0, 1, 1, SRCCOPY);
        DeleteDC(one);
        return dc;
    }
    // A memory DC holding a picture loaded from a BMP of the given pixels (at a render
    // scale above 1, the BMP enlarged, as the pack has no larger drawing of it).
    HDC Picture(int w, int h, const std::function<uint32_t(int, int)>& colour) {
        const std::string file = WriteFile("picture" + std::to_string(files_++) + ".bmp", testbmp::Rgb24(w, h, colour));
        HDC dc = CreateCompatibleDC(nullptr);
        SelectObject(dc, reinterpret_cast<HBITMAP>(LoadImageA(nullptr, file.c_str(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE)));
        return dc;
    }
    // The first kClientWidth x kClientHeight logical pixels of a DC's picture, as the
    // window shows them after a paint: in device pixels, 0xRRGGBB.
    Surface Read(HDC dc) { return PaintAndRead(hwnd, dc, kClientWidth, kClientHeight); }
    // The scene drawn at a render scale and read back.
    Surface DrawAt(int scale, const std::function<HDC(GdiAtScale&)>& scene) {
        platform::options::SetRenderScale(scale);
        return Read(scene(*this));
    }

    HWND hwnd = nullptr;

private:
    int files_ = 0;
};

// A picture whose every pixel differs from its neighbours; every third one magenta.
uint32_t Pattern(int x, int y) { return (x + 2 * y) % 3 == 0 ? kMagenta : 0x100000u * x + 0x1000u * y + 0x37u; }

// An 8-bit DIB section of 6 x 3 in a memory DC: index (x + y) % 4 through a four-colour
// table, index 2 magenta.
HDC Dib() {
    struct {
        BITMAPINFOHEADER bmiHeader;
        RGBQUAD bmiColors[4];
    } info{};
    info.bmiHeader = BITMAPINFOHEADER{sizeof(BITMAPINFOHEADER), 6, 3, 1, 8, BI_RGB, 0, 0, 0, 4, 0};  // four colours used
    info.bmiColors[0] = RGBQUAD{0x10, 0x20, 0x30, 0};
    info.bmiColors[1] = RGBQUAD{0xF0, 0x80, 0x40, 0};
    info.bmiColors[2] = RGBQUAD{0xFF, 0x00, 0xFF, 0};
    info.bmiColors[3] = RGBQUAD{0x00, 0xC0, 0x60, 0};
    HDC dc = CreateCompatibleDC(nullptr);
    void* bits = nullptr;
    HBITMAP dib = CreateDIBSection(dc, reinterpret_cast<const BITMAPINFO*>(&info), DIB_RGB_COLORS, &bits, nullptr, 0);
    if (!dib || !bits) return dc;
    auto* rows = static_cast<uint8_t*>(bits);
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 6; ++x) rows[(2 - y) * 8 + x] = static_cast<uint8_t>((x + y) % 4);  // bottom-up rows of 8
    }
    SelectObject(dc, dib);
    return dc;
}

struct Scene {
    const char* name;
    std::function<HDC(GdiAtScale&)> draw;
};
void PrintTo(const Scene& scene, std::ostream* out) { *out << scene.name; }

const Scene kScenes[] = {
    {"BitBltClippedAtEveryEdge",
     [](GdiAtScale& t) {
         HDC dest = t.Canvas(kClientWidth, kClientHeight, 0x0000FF);
         HDC src = t.Picture(8, 6, Pattern);
         BitBlt(dest, 2, 3, 8, 6, src, 0, 0, SRCCOPY);
         BitBlt(dest, -3, 20, 8, 8, src, 1, 2, SRCCOPY);   // past the left and bottom, source's right and bottom
         BitBlt(dest, 44, -2, 8, 6, src, 2, 0, SRCCOPY);   // past the top and right
         BitBlt(dest, 20, 5, 8, 6, src, -2, -1, SRCCOPY);  // from before the source's first column and row
         return dest;
     }},
    {"BitBltWithinOnePicture",
     [](GdiAtScale& t) {
         HDC dest = t.Canvas(kClientWidth, kClientHeight, 0x0000FF);
         HDC src = t.Picture(8, 6, Pattern);
         BitBlt(dest, 0, 0, 8, 6, src, 0, 0, SRCCOPY);
         BitBlt(dest, 3, 2, 8, 6, dest, 0, 0, SRCCOPY);  // overlapping, downwards
         BitBlt(dest, 1, 0, 8, 6, dest, 3, 2, SRCCOPY);  // overlapping, upwards
         return dest;
     }},
    {"TransparentBltLeavesOutTheKey",
     [](GdiAtScale& t) {
         HDC dest = t.Canvas(kClientWidth, kClientHeight, 0x00FF00);
         HDC src = t.Picture(8, 6, Pattern);
         TransparentBlt(dest, 1, 1, 8, 6, src, 0, 0, 8, 6, RGB(255, 0, 255));
         TransparentBlt(dest, 12, 2, 5, 3, src, 3, 2, 5, 3, RGB(255, 0, 255));
         TransparentBlt(dest, 42, 20, 8, 6, src, 0, 0, 8, 6, RGB(255, 0, 255));  // past the right and bottom
         return dest;
     }},
    {"AlphaBlendAtConstantAlpha",
     [](GdiAtScale& t) {
         HDC dest = t.Canvas(kClientWidth, kClientHeight, 0x2050F0);
         HDC src = t.Picture(8, 6, Pattern);
         AlphaBlend(dest, 2, 2, 8, 6, src, 0, 0, 8, 6, BLENDFUNCTION{AC_SRC_OVER, 0, 100, 0});
         AlphaBlend(dest, -4, 19, 8, 6, src, 0, 0, 8, 6, BLENDFUNCTION{AC_SRC_OVER, 0, 200, 0});
         return dest;
     }},
    {"RectangleWithAPenOneLogicalPixelWide",
     [](GdiAtScale& t) {
         HDC dc = t.Canvas(kClientWidth, kClientHeight, 0x0000FF);
         SelectObject(dc, GetStockObject(WHITE_PEN));
         SelectObject(dc, GetStockObject(BLACK_BRUSH));
         Rectangle(dc, 6, 5, 2, 1);       // corners in any order
         Rectangle(dc, 10, 8, 30, 40);    // past the bottom
         Rectangle(dc, 40, -3, 41, 10);   // one pixel wide
         SelectObject(dc, GetStockObject(WHITE_BRUSH));
         SelectObject(dc, GetStockObject(BLACK_PEN));
         Rectangle(dc, 32, 12, 45, 20);
         return dc;
     }},
    {"StretchBltByWholeNumbers",
     [](GdiAtScale& t) {
         HDC dest = t.Canvas(kClientWidth, kClientHeight, 0x0000FF);
         HDC src = t.Picture(8, 6, Pattern);
         StretchBlt(dest, 0, -2, 8, 12, src, 1, 1, 4, 3, SRCCOPY);
         StretchBlt(dest, 30, 4, 24, 6, src, 0, 0, 8, 6, SRCCOPY);  // 3 x 1, past the right
         return dest;
     }},
    {"DibSectionIntoALargerPicture",
     [](GdiAtScale& t) {
         HDC dest = t.Canvas(kClientWidth, kClientHeight, 0xFFFFFF);
         HDC dib = Dib();
         BitBlt(dest, 1, 1, 6, 3, dib, 0, 0, SRCCOPY);
         BitBlt(dest, -2, 22, 6, 3, dib, 0, 0, SRCCOPY);  // past the left and bottom
         StretchBlt(dest, 10, 1, 12, 6, dib, 0, 0, 6, 3, SRCCOPY);
         TransparentBlt(dest, 24, 1, 6, 3, dib, 0, 0, 6, 3, RGB(255, 0, 255));
         AlphaBlend(dest, 32, 1, 6, 3, dib, 0, 0, 6, 3, BLENDFUNCTION{AC_SRC_OVER, 0, 90, 0});
         return dest;
     }},
};

class ScenesAtScale : public GdiAtScale, public ::testing::WithParamInterface<std::tuple<Scene, int>> {};

TEST_P(ScenesAtScale, AreTheOneTimesSceneEnlarged) {
    const auto& [scene, k] = GetParam();
    const Surface one = DrawAt(1, scene.draw);
    const Surface large = DrawAt(k, scene.draw);
    ASSERT_EQ(one.width, kClientWidth);
    EXPECT_EQ(Difference(large, platform::ScaleNearest(one, k)), "");
    EXPECT_NE(InkOf(one, one.At(0, kClientHeight - 1)).count, kClientWidth * kClientHeight);  // drew something
}

INSTANTIATE_TEST_SUITE_P(Gdi, ScenesAtScale, ::testing::Combine(::testing::ValuesIn(kScenes), ::testing::Values(2, 3)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) + "At" +
                                    std::to_string(std::get<1>(info.param));
                         });

class SizesAtScale : public GdiAtScale, public ::testing::WithParamInterface<int> {};

// The device pixels behind a bitmap selected into a DC.
Surface Device(HDC dc) {
    platform::gdi::DcView view;
    if (!platform::gdi::ViewOf(dc, &view) || !view.picture) return {};
    return Surface(view.picture->width, view.picture->height);
}

TEST_P(SizesAtScale, GetObjectReportsLogicalSizesOfPicturesMadeAtTheScale) {
    const int k = GetParam();
    platform::options::SetRenderScale(k);
    struct Case {
        const char* what;
        HBITMAP bitmap;
        int width, height, widthBytes, bitsPixel, deviceWidth, deviceHeight;
    };
    const HBITMAP own = reinterpret_cast<HBITMAP>(GetCurrentObject(CreateCompatibleDC(nullptr), OBJ_BITMAP));
    HDC dc = CreateCompatibleDC(nullptr);
    const HBITMAP compatible = CreateCompatibleBitmap(dc, 7, 5);
    const std::string file = WriteFile("p.bmp", testbmp::Rgb24(5, 3, [](int, int) { return 0xABCDEFu; }));
    const HBITMAP loaded =
        reinterpret_cast<HBITMAP>(LoadImageA(nullptr, file.c_str(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE));
    HDC dibDc = Dib();
    const HBITMAP dib = reinterpret_cast<HBITMAP>(GetCurrentObject(dibDc, OBJ_BITMAP));
    const Case cases[] = {
        {"a memory DC's own bitmap", own, 1, 1, 4, 32, k, k},
        {"a compatible bitmap", compatible, 7, 5, 28, 32, 7 * k, 5 * k},
        {"a bitmap file", loaded, 5, 3, 20, 32, 5 * k, 3 * k},
        {"a DIB section, always 1x", dib, 6, 3, 8, 8, 6, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BITMAP bm{};
        ASSERT_EQ(GetObjectA(c.bitmap, sizeof(bm), &bm), static_cast<int>(sizeof(bm)));
        EXPECT_EQ(bm.bmWidth, c.width);
        EXPECT_EQ(bm.bmHeight, c.height);
        EXPECT_EQ(bm.bmWidthBytes, c.widthBytes);
        EXPECT_EQ(bm.bmBitsPixel, c.bitsPixel);
        HDC holder = CreateCompatibleDC(nullptr);
        SelectObject(holder, c.bitmap);
        const Surface device = Device(holder);
        EXPECT_EQ(device.width, c.deviceWidth);
        EXPECT_EQ(device.height, c.deviceHeight);
        DeleteDC(holder);
    }
    // The largest side is counted in device pixels; the default bitmap stays.
    EXPECT_NE(CreateCompatibleBitmap(dc, 16384 / k, 1), nullptr);
    EXPECT_EQ(CreateCompatibleBitmap(dc, 16384 / k + 1, 1), nullptr);
    EXPECT_TRUE(DeleteObject(own));
    EXPECT_EQ(GetObjectA(own, sizeof(BITMAP), nullptr), static_cast<int>(sizeof(BITMAP)));
}

TEST_P(SizesAtScale, TheClientPictureIsTheClientSizeTimesTheScale) {
    const int k = GetParam();
    platform::options::SetRenderScale(k);
    PAINTSTRUCT ps;
    ASSERT_NE(BeginPaint(hwnd, &ps), nullptr);
    EXPECT_EQ(ps.rcPaint.right, kClientWidth);
    EXPECT_EQ(ps.rcPaint.bottom, kClientHeight);
    SelectObject(ps.hdc, GetStockObject(WHITE_BRUSH));
    Rectangle(ps.hdc, 0, 0, kClientWidth, kClientHeight);
    ASSERT_TRUE(EndPaint(hwnd, &ps));
    const auto shown = platform::headless::Shown(hwnd);
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->width, kClientWidth * k);
    EXPECT_EQ(shown->height, kClientHeight * k);
    EXPECT_EQ(shown->At(k, k) & 0xFFFFFFu, 0xFFFFFFu);
    EXPECT_EQ(shown->At(k - 1, k) & 0xFFFFFFu, 0u);  // the black pen, k pixels wide
}

// The same copy of the same unchanged picture into the unchanged client picture is left
// out, and the window keeps what it shows; a changed source is copied again.
TEST_P(SizesAtScale, AnIdenticalCopyIsLeftOut) {
    platform::options::SetRenderScale(GetParam());
    HDC src = Canvas(kClientWidth, kClientHeight, 0x112233);
    const Surface first = Read(src);
    const auto shown = platform::headless::Shown(hwnd);
    EXPECT_EQ(Read(src).pixels, first.pixels);
    EXPECT_EQ(platform::headless::Shown(hwnd), shown);
    SelectObject(src, GetStockObject(BLACK_BRUSH));
    Rectangle(src, 0, 0, 4, 4);
    EXPECT_NE(Read(src).pixels, first.pixels);
    EXPECT_NE(platform::headless::Shown(hwnd), shown);
}

INSTANTIATE_TEST_SUITE_P(Gdi, SizesAtScale, ::testing::Values(1, 2, 3));

class LargerScale : public GdiAtScale, public ::testing::WithParamInterface<int> {};

TEST_P(LargerScale, ABitmapFileTakesThePacksDrawingAtTheScale) {
    const int k = GetParam();
    platform::options::SetRenderScale(k);
    const std::string file = WriteFile("p.bmp", testbmp::Rgb24(4, 2, [](int, int) { return 0xFF0000u; }));
    Surface drawn(4 * k, 2 * k);
    for (int y = 0; y < drawn.height; ++y) {
        for (int x = 0; x < drawn.width; ++x) drawn.Row(y)[x] = 0xFF000000u | static_cast<uint32_t>(x * 0x10 + y);
    }
    ASSERT_TRUE(platform::WritePng(platform::ScaledPictureName(file, k), drawn));
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP bitmap = reinterpret_cast<HBITMAP>(LoadImageA(nullptr, file.c_str(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE));
    ASSERT_NE(bitmap, nullptr);
    SelectObject(dc, bitmap);
    BITMAP bm{};
    GetObjectA(bitmap, sizeof(bm), &bm);
    EXPECT_EQ(bm.bmWidth, 4);
    EXPECT_EQ(bm.bmHeight, 2);
    const Surface s = Read(dc);
    for (int y = 0; y < drawn.height; ++y) {
        for (int x = 0; x < drawn.width; ++x) EXPECT_EQ(s.At(x, y), drawn.At(x, y) & 0xFFFFFFu) << x << "," << y;
    }
}


// Text at k is rendered at k times the size: its ink about k times as tall and wide,
// from k times the position, in finer strokes than the 1× text enlarged; the opaque
// cell is exactly k times the 1× cell.
TEST_P(LargerScale, TextIsRenderedAtTheLargerSizeAtTheScaledPlace) {
    const int k = GetParam();
    auto text = [](GdiAtScale& t) {
        HDC dc = t.Canvas(kClientWidth, kClientHeight, 0x0000FF);
        SetBkMode(dc, TRANSPARENT);
        TextOutA(dc, 3, 5, "\x8c\x76\x91\xaa" "Ag", 6);  // 計測Ag
        return dc;
    };
    const Surface one = DrawAt(1, text);
    const Surface large = DrawAt(k, text);
    const Ink a = InkOf(one, 0), b = InkOf(large, 0);
    ASSERT_GT(a.count, 40);
    EXPECT_NEAR(b.top, a.top * k, k);
    EXPECT_NEAR(b.left, a.left * k, k);
    EXPECT_NEAR(b.bottom + 1 - b.top, (a.bottom + 1 - a.top) * k, k + 1);
    EXPECT_NEAR(b.right + 1 - b.left, (a.right + 1 - a.left) * k, 2 * k);
    EXPECT_GE(a.left, 3);
    EXPECT_GE(a.top, 5);
    EXPECT_NE(Difference(large, platform::ScaleNearest(one, k)), "");  // real glyphs, not enlarged ones

    auto cell = [](GdiAtScale& t) {
        HDC dc = t.Canvas(kClientWidth, kClientHeight, 0x0000FF);
        SetTextColor(dc, RGB(255, 255, 255));  // on the white cell: the cell alone shows
        TextOutA(dc, 2, 7, "ab\x82\xa0", 4);     // two half-width characters and あ
        return dc;
    };
    const Surface cellOne = DrawAt(1, cell);
    const Ink background = InkOf(cellOne, 0xFFFFFF);
    EXPECT_EQ(background.left, 2);
    EXPECT_EQ(background.right, 2 + 6 + 6 + 12 - 1);
    EXPECT_EQ(background.bottom, 7 + 12 - 1);
    EXPECT_EQ(InkOf(DrawAt(k, cell), 0xFFFFFF).count, background.count * k * k);
}

INSTANTIATE_TEST_SUITE_P(Gdi, LargerScale, ::testing::Values(2, 3));

}  // namespace
