// Front-end pictures: loading, the opaque copy that always lands on row 0, the
// colour-keyed copy of a part, and the constant alpha with its wrap.
#include <gtest/gtest.h>

#include "front_support.h"
#include "frontend/bitmap_drawing.h"

namespace {

class Pictures : public FrontTest {
protected:
    void SetUp() override {
        FrontTest::SetUp();
        SetUpRecord();
        EnterScratch();
    }
    _BITMAP Load(const char* file) {
        _BITMAP b;
        b.fileName = file;
        LoadBMP(&b);
        GetObjectA(b.handle, sizeof(BITMAP), &b.info);
        return b;
    }
};

TEST_F(Pictures, BitmapDrawsAtTheTopRowWhateverYAndSourceSay) {
    WritePicture("p.bmp", 4, 3, [](int x, int y) { return 0x100000u + 0x100u * y + x; });
    _BITMAP b = Load("p.bmp");
    b.x = 7;
    b.y = 100;
    b.srcX = 2;
    b.srcY = 1;
    Bitmap(&gameWnd, b);
    const Surface s = Picture();
    EXPECT_EQ(s.At(7, 0), 0x100000u);
    EXPECT_EQ(s.At(10, 2), 0x100203u);
    EXPECT_EQ(s.At(7, 100), 0u);
}

TEST_F(Pictures, Touka1CopiesThePartAtSrcXLeavingMagentaOut) {
    // A strip of two 3 x 2 parts: the left one grey, the right one red with a magenta
    // pixel at its top left.
    WritePicture("strip.bmp", 6, 2, [](int x, int y) {
        if (x < 3) return 0x808080u;
        return x == 3 && y == 0 ? 0xFF00FFu : 0xC00000u;
    });
    _BITMAP b = Load("strip.bmp");
    b.info.bmWidth /= 2;
    b.srcX = 3;
    b.x = 10;
    b.y = 20;
    Touka1(&gameWnd, b);
    const Surface s = Picture();
    EXPECT_EQ(s.At(10, 20), 0u);  // magenta: the picture below shows
    EXPECT_EQ(s.At(11, 20), 0xC00000u);
    EXPECT_EQ(s.At(10, 21), 0xC00000u);
    EXPECT_EQ(s.At(12, 21), 0xC00000u);
    EXPECT_EQ(s.At(13, 21), 0u);  // only the part's width is drawn
}

TEST_F(Pictures, Touka2AlphaIs255PlusImgAlphaWrapped) {
    WritePicture("white.bmp", 2, 2, [](int, int) { return 0xFFFFFFu; });
    const _BITMAP b = Load("white.bmp");
    struct Case {
        int32_t imgAlpha;
        uint32_t shown;  // white over black shows the alpha itself
    };
    for (const Case& c : {Case{0, 255}, Case{1, 0}, Case{255, 254}, Case{-12, 243}, Case{-240, 15}}) {
        SelectObject(gameWnd.memDC, GetStockObject(BLACK_BRUSH));
        SelectObject(gameWnd.memDC, GetStockObject(BLACK_PEN));
        Rectangle(gameWnd.memDC, 0, 0, 645, 480);
        Touka2(&gameWnd, b, c.imgAlpha);
        EXPECT_EQ(Picture().At(1, 1), c.shown * 0x010101u) << "imgAlpha " << c.imgAlpha;
    }
}

TEST_F(Pictures, AMissingFileDrawsNothing) {
    _BITMAP b = Load("BMP/none.bmp");
    EXPECT_EQ(b.handle, nullptr);
    EXPECT_EQ(b.info.bmWidth, 0);
    b.info.bmWidth = 50;  // a size set by hand still has no picture to copy
    b.info.bmHeight = 50;
    Bitmap(&gameWnd, b);
    Touka1(&gameWnd, b);
    Touka2(&gameWnd, b, 0);
    const Surface s = Picture();
    EXPECT_EQ(s.At(0, 0), 0u);
    EXPECT_EQ(s.At(25, 25), 0u);
}

}  // namespace
