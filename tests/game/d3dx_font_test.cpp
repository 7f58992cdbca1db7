// The utility fonts: fixed advances for half- and full-width characters, clipping to
// the rectangle, blending with the colour's alpha, drawing over a pending clear, and
// glyphs drawn at the device's render scale.
#include <string>

#include "platform/core/options.h"
#include "platform/d3d/d3dx_font.h"
#include "platform/d3d/software_device.h"
#include "platform/core/window.h"
#include "platform/image/scale.h"
#include "support/headless_fixture.h"

namespace {

class FontTest : public HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        window = OpenWindow(400, 200);
        device = new platform::d3d::SoftwareDevice(window, 400, 200);
        ASSERT_EQ(D3DXCreateFontA(device, 19, 15, 12, 1, TRUE, SHIFTJIS_CHARSET, OUT_DEFAULT_PRECIS,
                                  DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, "MS\x83\x53\x83\x56\x83\x62\x83\x4E",
                                  &font),
                  D3D_OK);
    }
    void TearDown() override {
        font->Release();
        device->Release();
        HeadlessTest::TearDown();
    }
    // Draws one text on black and returns the back buffer.
    Surface Draw(const std::string& text, RECT rect, D3DCOLOR colour = 0xFFFFFFFF) {
        device->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF000000, 1.0f, 0);
        font->DrawTextA(nullptr, text.data(), static_cast<INT>(text.size()), &rect, DT_SINGLELINE, colour);
        return device->BackBuffer();
    }
    static int Lit(const Surface& s) {
        int n = 0;
        for (uint32_t p : s.pixels) n += (p & 0xFFFFFF) != 0;
        return n;
    }

    HWND window = nullptr;
    platform::d3d::SoftwareDevice* device = nullptr;
    ID3DXFont* font = nullptr;
};

TEST_F(FontTest, HalfWidthCharactersAdvanceTheWidthAndFullWidthOnesTwice) {
    const Surface alone = Draw("A", {100, 50, 400, 200});
    ASSERT_GT(Lit(alone), 20);
    EXPECT_EQ(Draw(" A", {85, 50, 400, 200}).pixels, alone.pixels);
    // U+3000, the ideographic space, as CP932 0x81 0x40.
    EXPECT_EQ(Draw("\x81\x40" "A", {70, 50, 400, 200}).pixels, alone.pixels);
}

TEST_F(FontTest, JapaneseTextIsDrawnAndClippedToTheRectangle) {
    const std::string label = "\x83\x58\x83\x52\x83\x41";  // スコア
    const Surface whole = Draw(label, {50, 50, 400, 200});
    EXPECT_GT(Lit(whole), 60);
    const Surface clipped = Draw(label, {50, 50, 80, 60});
    int outside = 0;
    for (int y = 0; y < clipped.height; ++y)
        for (int x = 0; x < clipped.width; ++x)
            if ((clipped.At(x, y) & 0xFFFFFF) && (x < 50 || x >= 80 || y < 50 || y >= 60)) ++outside;
    EXPECT_EQ(outside, 0);
    EXPECT_GT(Lit(clipped), 0);
    EXPECT_LT(Lit(clipped), Lit(whole));
}

TEST_F(FontTest, TheColourIsBlendedWithItsAlpha) {
    device->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF0000FF, 1.0f, 0);
    RECT rect{10, 10, 400, 200};
    font->DrawTextA(nullptr, "8888", 4, &rect, DT_SINGLELINE, 0x80FF0000);
    const Surface& s = device->BackBuffer();
    uint32_t strongest = 0;
    for (uint32_t p : s.pixels)
        if ((p >> 16 & 255) > (strongest >> 16 & 255)) strongest = p;
    // Full coverage at alpha 128: red 255 × 128/255, blue 255 × 127/255.
    EXPECT_EQ(strongest & 0xFFFFFF, 0x80007Fu);
}

TEST_F(FontTest, RowsWithTextKeepThePendingClearAroundIt) {
    // A presented frame leaves stale pixels behind: the clear after it is pending.
    device->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF00FF00, 1.0f, 0);
    device->Present(nullptr, nullptr, nullptr, nullptr);
    device->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF102030, 1.0f, 0);
    RECT rect{10, 10, 400, 200};
    font->DrawTextA(nullptr, "Hi", -1, &rect, DT_SINGLELINE, 0xFFFFFFFF);
    const Surface& s = device->BackBuffer();
    for (int y = 0; y < 40; ++y) EXPECT_EQ(s.At(300, y), 0xFF102030u) << "row " << y;
    int lit = 0;
    for (int y = 10; y < 30; ++y)
        for (int x = 10; x < 40; ++x) lit += s.At(x, y) != 0xFF102030u;
    EXPECT_GT(lit, 10);
}

TEST_F(FontTest, BytesThatAreNoCharactersAndEmptyTextsAreHarmless) {
    RECT rect{0, 0, 400, 200};
    EXPECT_EQ(font->DrawTextA(nullptr, "\xFF\x81", 2, &rect, DT_SINGLELINE, 0xFFFFFFFF), 19);
    EXPECT_EQ(font->DrawTextA(nullptr, "", 0, &rect, DT_SINGLELINE, 0xFFFFFFFF), 19);
    EXPECT_EQ(font->DrawTextA(nullptr, "x", 1, nullptr, DT_SINGLELINE, 0xFFFFFFFF), 0);
    ID3DXFont* none = nullptr;
    EXPECT_EQ(D3DXCreateFontA(device, 0, 0, 0, 1, FALSE, 0, 0, 0, 0, "x", &none), D3DERR_INVALIDCALL);
    EXPECT_EQ(none, nullptr);
}

// Fonts on devices of render scale 2 and 3, against the same font at 1×.
class FontScaleTest : public HeadlessTest, public ::testing::WithParamInterface<int> {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        window = OpenWindow(200, 100);
    }
    // The text drawn on black by a 19 × 10 font on a device 200 × 100 at the scale.
    Surface Draw(int scale, const std::string& text, RECT rect, INT* height = nullptr) {
        platform::options::SetRenderScale(scale);
        auto* device = new platform::d3d::SoftwareDevice(window, 200, 100);
        ID3DXFont* font = nullptr;
        D3DXCreateFontA(device, 19, 10, 400, 1, FALSE, SHIFTJIS_CHARSET, OUT_DEFAULT_PRECIS, DEFAULT_QUALITY,
                        DEFAULT_PITCH | FF_DONTCARE, "gothic", &font);
        device->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF000000, 1.0f, 0);
        const INT drawn = font->DrawTextA(nullptr, text.data(), static_cast<INT>(text.size()), &rect, DT_SINGLELINE,
                                          0xFFFFFFFF);
        if (height) *height = drawn;
        Surface out = device->BackBuffer();
        font->Release();
        device->Release();
        return out;
    }
    // The lit pixels' bounding box: left, top, right, bottom (exclusive); all 0 when none.
    static RECT Ink(const Surface& s) {
        RECT box{s.width, s.height, 0, 0};
        for (int y = 0; y < s.height; ++y) {
            for (int x = 0; x < s.width; ++x) {
                if (!(s.At(x, y) & 0xFFFFFF)) continue;
                box = {std::min<LONG>(box.left, x), std::min<LONG>(box.top, y), std::max<LONG>(box.right, x + 1),
                       std::max<LONG>(box.bottom, y + 1)};
            }
        }
        return box.right ? box : RECT{0, 0, 0, 0};
    }
    HWND window = nullptr;
    const int k = GetParam();
};

TEST_P(FontScaleTest, GlyphsAreDrawnLargerAtScaleTimesThePosition) {
    const RECT rect{30, 20, 200, 100};
    INT height = 0;
    const Surface once = Draw(1, "AW\x83\x41", rect);
    const Surface scaled = Draw(k, "AW\x83\x41", rect, &height);
    EXPECT_EQ(height, 19);  // in the game's pixels
    ASSERT_EQ(scaled.width, 200 * k);
    const RECT a = Ink(once), b = Ink(scaled);
    ASSERT_GT(a.bottom - a.top, 8);
    // Placed at the scale times the position, within a device pixel a scale.
    EXPECT_NEAR(b.left, k * a.left, k);
    EXPECT_NEAR(b.top, k * a.top, k);
    // About the scale times as wide and tall.
    EXPECT_NEAR(b.right - b.left, k * (a.right - a.left), k + 1);
    EXPECT_NEAR(b.bottom - b.top, k * (a.bottom - a.top), k + 1);
    // Real outlines at the larger size, not the 1× glyphs enlarged.
    EXPECT_TRUE(scaled.pixels != platform::ScaleNearest(once, k).pixels) << "the 1x picture enlarged";
}

TEST_P(FontScaleTest, TheRectangleClipsInDevicePixels) {
    const std::string label = "\x83\x58\x83\x52\x83\x41";  // スコア
    const Surface whole = Draw(k, label, {50, 50, 200, 100});
    const Surface clipped = Draw(k, label, {50, 50, 80, 60});
    // Exactly the whole text's pixels inside the clip, in device pixels, and none outside.
    int inside = 0, cut = 0, wrong = 0;
    for (int y = 0; y < clipped.height; ++y) {
        for (int x = 0; x < clipped.width; ++x) {
            const bool in = x >= 50 * k && x < 80 * k && y >= 50 * k && y < 60 * k;
            const uint32_t want = in ? whole.At(x, y) : 0xFF000000u;
            inside += in && (want & 0xFFFFFF);
            cut += !in && (whole.At(x, y) & 0xFFFFFF);
            if (clipped.At(x, y) != want && ++wrong <= 5) ADD_FAILURE() << "device pixel " << x << ", " << y;
        }
    }
    EXPECT_EQ(wrong, 0);
    EXPECT_GT(inside, 20 * k);
    EXPECT_GT(cut, 20 * k);
}

INSTANTIATE_TEST_SUITE_P(Scales, FontScaleTest, ::testing::Values(2, 3),
                         [](const auto& info) { return std::to_string(info.param) + "x"; });

}  // namespace
