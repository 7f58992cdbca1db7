// Presentation's pure parts: which path a renderer's names lead to, the window's size
// for the player's scale, the sharp filter's whole scale, and the overlay laid over a
// picture (and, headless, over the client without touching the game's picture).
#include <gtest/gtest.h>

#include "platform/backend/headless.h"
#include "platform/backend/present_choice.h"
#include "platform/core/options.h"
#include "platform/core/overlay.h"
#include "platform/d3d/d3d.h"
#include "platform/image/compose.h"
#include "platform/image/display_fit.h"
#include "platform/text/overlay_box.h"
#include "support/headless_fixture.h"

namespace {

using platform::backend::PresentPath;

// The names are matched without regard to case. A software renderer or no name at all uses the
// window surface. OpenGL with an empty GL string keeps the renderer. The GL string is ignored for
// renderers other than OpenGL.
TEST(PresentChoice, ProcessorDrawnOpenGlOrNoRendererUsesTheWindowSurface) {
    struct Case {
        const char* renderer;
        const char* gl;
        PresentPath expected;
    };
    const Case cases[] = {
        {"opengl", "llvmpipe (LLVM 15.0.6, 256 bits)", PresentPath::WindowSurface},
        {"opengles2", "softpipe", PresentPath::WindowSurface},
        {"opengl", "Software Rasterizer", PresentPath::WindowSurface},
        {"opengl", "Mesa X11 swrast", PresentPath::WindowSurface},
        {"OpenGL", "LLVMPIPE", PresentPath::WindowSurface},
        {"software", "", PresentPath::WindowSurface},
        {"", "", PresentPath::WindowSurface},
        {"opengl", "Mesa Intel(R) UHD Graphics 620 (KBL GT2)", PresentPath::Renderer},
        {"opengl", "AMD Radeon RX 6600 (navi23, LLVM 15.0.6, DRM 3.49)", PresentPath::Renderer},
        {"opengles2", "Mali-G52", PresentPath::Renderer},
        {"opengl", "", PresentPath::Renderer},
        {"direct3d11", "", PresentPath::Renderer},
        {"metal", "llvmpipe", PresentPath::Renderer},  // only OpenGL's string tells
    };
    for (const Case& c : cases) {
        EXPECT_EQ(platform::backend::ChoosePresentPath(c.renderer, c.gl), c.expected) << c.renderer << " / " << c.gl;
    }
}

// The window is scale times the client, with the scale lowered until it fits and never above 4.
// For example, 3 x (572 x 713) is 1716 x 2139, which exceeds 1920 x 1440, so 2 is used and gives
// 1144 x 1426. Scale 0 takes the largest that fits, and at least 1.
TEST(DisplayFit, WindowSizeIsTheScaleOfTheClientCappedByTheDisplay) {
    struct Case {
        int scale, clientW, clientH, areaW, areaH;
        platform::FitSize expected;
    };
    const Case cases[] = {
        {1, 640, 480, 1280, 1024, {640, 480}},
        {2, 640, 480, 1280, 1024, {1280, 960}},
        {2, 572, 713, 1920, 1440, {1144, 1426}},
        {3, 572, 713, 1920, 1440, {1144, 1426}},    // three times would not fit
        {4, 640, 480, 3840, 2160, {2560, 1920}},
        {9, 640, 480, 3840, 2160, {2560, 1920}},    // never above four
        {0, 640, 480, 1280, 1024, {1280, 960}},     // fit
        {0, 572, 713, 1280, 1024, {572, 713}},
        {0, 572, 713, 2560, 1440, {1144, 1426}},
        {0, 640, 480, 600, 400, {640, 480}},        // a screen smaller than the game still gets the game's size
        {2, 640, 480, 600, 400, {640, 480}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(platform::WindowSizeFor(c.scale, c.clientW, c.clientH, c.areaW, c.areaH), c.expected)
            << c.scale << " " << c.clientW << "x" << c.clientH << " in " << c.areaW << "x" << c.areaH;
    }
}

// The smaller of the two ratios wins. For 3000 x 2250 in 1920 x 1080, the height gives 0.48 and
// the width 0.64, so the result is 1440 x 1080. For 16384 x 1, 800 / 16384 would take the height
// below one pixel, so it stays at 1. With no area known, the size is kept as it is.
TEST(DisplayFit, ARememberedSizeLargerThanTheScreenShrinksToFitKeepingItsShape) {
    struct Case {
        platform::FitSize remembered;
        int areaW, areaH;
        platform::FitSize expected;
    };
    const Case cases[] = {
        {{3000, 2250}, 1920, 1080, {1440, 1080}},  // too tall: the height sets the scale
        {{3000, 1000}, 1920, 1080, {1920, 640}},   // too wide: the width does
        {{1280, 960}, 1920, 1080, {1280, 960}},    // it fits: as it was
        {{1920, 1080}, 1920, 1080, {1920, 1080}},  // exactly the screen
        {{16384, 16384}, 800, 600, {600, 600}},
        {{16384, 1}, 800, 600, {800, 1}},          // never below one pixel
        {{3000, 2250}, 0, 0, {3000, 2250}},        // no usable area known
    };
    for (const Case& c : cases) {
        EXPECT_EQ(platform::RememberedSizeFitted(c.remembered, c.areaW, c.areaH), c.expected)
            << c.remembered.width << "x" << c.remembered.height << " in " << c.areaW << "x" << c.areaH;
    }
}

// This is the largest whole n with n times each side within the area, and never below 1. For
// example, 100 x 100 in 450 x 1000 gives 4, and 580 x 745 in 572 x 713 still gives 1.
TEST(DisplayFit, SharpFilterTakesTheLargestWholeScaleThatFits) {
    struct Case {
        int pictureW, pictureH, areaW, areaH, expected;
    };
    const Case cases[] = {
        {640, 480, 640, 480, 1},  {640, 480, 1280, 960, 2},  {640, 480, 1279, 960, 1},
        {640, 480, 1920, 1080, 2}, {572, 713, 1920, 1080, 1}, {572, 713, 2560, 1440, 2},
        {580, 745, 572, 713, 1},  {100, 100, 450, 1000, 4},  {0, 0, 100, 100, 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(platform::WholeScale(c.pictureW, c.pictureH, c.areaW, c.areaH), c.expected)
            << c.pictureW << "x" << c.pictureH << " in " << c.areaW << "x" << c.areaH;
    }
}

// Both 640 x 480 and 572 x 713 must fit. 3840 x 2160 holds 3 x 713 = 2139 rows, so it gives 3. At
// 2138 rows it gives 2. 7680 x 4320 would hold more, but the result stops at 3.
TEST(DisplayFit, AutoRenderScaleIsTheLargestAtWhichBothScreensFit) {
    struct Case {
        int areaW, areaH, expected;
    };
    const Case cases[] = {
        {1920, 1080, 1},  // play's 713 rows twice are 1426
        {1920, 1426, 2},  {1920, 1425, 1},
        {1279, 2200, 1},  // the front end's 640 columns twice are 1280
        {2560, 1440, 2},  {3840, 2160, 3}, {3840, 2138, 2},
        {7680, 4320, 3},  // never more than the largest scale there is
        {300, 200, 1},    // a screen smaller than the game still draws at 1
    };
    for (const Case& c : cases) {
        EXPECT_EQ(platform::AutoRenderScale(c.areaW, c.areaH), c.expected) << c.areaW << "x" << c.areaH;
    }
}

// The option is global state. Auto reads 1 until it is settled; a fixed scale ignores settling; 9
// is lowered to kMaxRenderScale. The test ends on a fixed scale of 1 for whatever runs next.
TEST(RenderScaleOption, AutoIsOneUntilSettledAndAFixedScaleIgnoresSettling) {
    namespace options = platform::options;
    options::SetRenderScale(options::kAutoRenderScale);
    EXPECT_TRUE(options::RenderScaleIsAuto());
    EXPECT_EQ(options::RenderScale(), 1);
    options::SettleAutoRenderScale(3);
    EXPECT_EQ(options::RenderScale(), 3);
    options::SetRenderScale(2);
    EXPECT_FALSE(options::RenderScaleIsAuto());
    options::SettleAutoRenderScale(3);
    EXPECT_EQ(options::RenderScale(), 2);
    options::SetRenderScale(9);
    EXPECT_EQ(options::RenderScale(), options::kMaxRenderScale);
    options::SetRenderScale(1);
}

// Straight alpha: at alpha 0x80, 0xFE * 128 / 255 = 127.5, which comes out as 0x7F. The result
// keeps the alpha of the pixel below.
TEST(Compose, BlendsStraightAlphaKeepsTheAlphaBelowAndClipsToTheArea) {
    struct Case {
        const char* what;
        uint32_t below, top, expected;
    };
    const Case cases[] = {
        {"clear leaves the picture", 0xFF336699u, 0x00FFFFFFu, 0xFF336699u},
        {"opaque replaces the colour", 0xFF336699u, 0xFF102030u, 0xFF102030u},
        {"opaque keeps the alpha below", 0x00336699u, 0xFF102030u, 0x00102030u},
        {"half way", 0xFF000000u, 0x80FEFEFEu, 0xFF7F7F7Fu},
        {"the overlay's box over white", 0xFFFFFFFFu, platform::kOverlayBackground, 0xFF4B4B4Bu},
    };
    for (const Case& c : cases) {
        Surface picture(4, 3, c.below);
        Surface top(3, 3, c.top);
        // Over the 2 x 2 area starting at (1, 1): the rest stays.
        platform::BlendOver(picture.Row(1) + 1, picture.width, 2, 2, top);
        for (int y = 0; y < 3; ++y) {
            for (int x = 0; x < 4; ++x) {
                const bool inside = x >= 1 && x <= 2 && y >= 1;
                EXPECT_EQ(picture.At(x, y), inside ? c.expected : c.below) << c.what << " at " << x << "," << y;
            }
        }
    }
}

TEST(OverlayBox, DarkBoxWithLightTextThatGrowsWithTheLines) {
    // An empty list gives an empty surface.
    EXPECT_TRUE(platform::OverlayBox({}).Empty());
    const Surface one = platform::OverlayBox({"Volume 50"});
    const Surface longer = platform::OverlayBox({"Volume 50 and more"});
    const Surface two = platform::OverlayBox({"Volume 50", "F1 help"});
    ASSERT_FALSE(one.Empty());
    EXPECT_GT(longer.width, one.width);
    // The width follows the longest line, and each line adds height.
    EXPECT_EQ(two.width, one.width);
    EXPECT_GT(two.height, one.height);
    EXPECT_EQ(one.At(0, 0), platform::kOverlayBackground);
    EXPECT_EQ(one.At(one.width - 1, one.height - 1), platform::kOverlayBackground);
    size_t ink = 0;
    for (uint32_t p : one.pixels) ink += p == platform::kOverlayText;
    // More than 20 pixels in the text colour show that the text was actually drawn.
    EXPECT_GT(ink, 20u);
}

class HeadlessOverlay : public HeadlessTest {};

TEST_F(HeadlessOverlay, DrawnOverTheClientNeverIntoThePictureShown) {
    // This uses a 64 x 48 window and a device through the software Direct3D, cleared to white and
    // presented.
    HWND wnd = OpenWindow(64, 48);
    IDirect3D9* d3d = Direct3DCreate9(D3D_SDK_VERSION);
    D3DPRESENT_PARAMETERS pp{};
    pp.BackBufferWidth = 64;
    pp.BackBufferHeight = 48;
    pp.hDeviceWindow = wnd;
    pp.Windowed = TRUE;
    IDirect3DDevice9* device = nullptr;
    ASSERT_EQ(d3d->CreateDevice(0, D3DDEVTYPE_HAL, wnd, D3DCREATE_HARDWARE_VERTEXPROCESSING, &pp, &device), D3D_OK);
    device->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFFFFFFFF, 1.0f, 0);
    device->Present(nullptr, nullptr, nullptr, nullptr);

    // With no overlay shown, the composed pixels are just the client's.
    EXPECT_EQ(platform::headless::ClientPixelsWithOverlay(wnd).pixels, platform::headless::ClientPixels(wnd).pixels);
    platform::overlay::Show(platform::overlay::Slot::Status, {"Vol"}, 0);
    const Surface composed = platform::headless::ClientPixelsWithOverlay(wnd);
    // The overlay's dark box is at the top left, the same 0xFF4B4B4B as the box over white in
    // Compose, while the bottom-right corner stays white.
    EXPECT_EQ(composed.At(0, 0), 0xFF4B4B4Bu);
    EXPECT_EQ(composed.At(63, 47), 0xFFFFFFFFu);
    // The shown picture and the client stay white; the overlay exists only in the composed copy.
    for (uint32_t p : platform::headless::Shown(wnd)->pixels) ASSERT_EQ(p, 0xFFFFFFFFu);
    for (uint32_t p : platform::headless::ClientPixels(wnd).pixels) ASSERT_EQ(p, 0xFFFFFFFFu);
    device->Release();
    d3d->Release();
}

}  // namespace
