// The utility fonts: fixed advances for half- and full-width characters, clipping to
// the rectangle, blending with the colour's alpha, and drawing over a pending clear.
#include <string>

#include "platform/d3d/d3dx_font.h"
#include "platform/core/window.h"
#include "support/headless_fixture.h"

namespace {

class FontTest : public HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        window = OpenWindow(400, 200);
        device = new IDirect3DDevice9(window, 400, 200);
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
    IDirect3DDevice9* device = nullptr;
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

}  // namespace
