// The software device at render scales 2 and 3: coverage on whole game pixels, texels
// of larger textures shown one a device pixel, pictures enlarged at load giving the 1×
// frame enlarged, the colour key, the pack's own larger drawings and clear rectangles.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/core/options.h"
#include "platform/d3d/d3d.h"
#include "platform/d3d/texture.h"
#include "platform/backend/headless.h"
#include "platform/image/image.h"
#include "platform/image/scale.h"
#include "support/bmp_builder.h"
#include "support/headless_fixture.h"
#include "support/strip_device.h"

namespace {

using platform::d3d::Texture;

constexpr int kWidth = 40, kHeight = 30;  // the game's size of the back buffer

// A device made at the render scale in force, with the game's sprite states, and the
// textures it is given.
class ScaledDevice : public StripDevice {
public:
    explicit ScaledDevice(HWND window) : StripDevice(window, kWidth, kHeight) { UseSpriteStates(0x50); }
    ~ScaledDevice() {
        for (auto* t : textures_) t->Release();
    }
    IDirect3DTexture9* Keep(IDirect3DTexture9* t) {
        if (t) textures_.push_back(t);
        return t;
    }
    IDirect3DTexture9* Load(const std::string& path, UINT width = 0, UINT height = 0) {
        IDirect3DTexture9* t = nullptr;
        D3DXCreateTextureFromFileExA(device, path.c_str(), width, height, 0, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, 3, 3,
                                     0xFFFF00FF, nullptr, nullptr, &t);
        return Keep(t);
    }
    uint32_t Pixel(int x, int y) { return Software()->BackBuffer().At(x, y) & 0xFFFFFF; }

private:
    std::vector<IDirect3DTexture9*> textures_;
};

class DeviceScale : public HeadlessTest, public ::testing::WithParamInterface<int> {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        window = OpenWindow(kWidth, kHeight);
        platform::options::SetRenderScale(k);
    }
    const int k = GetParam();
    HWND window = nullptr;
};

// The first pixel of the game's that a rectangle edge at p covers, at 1×.
int FirstCovered(float p) { return static_cast<int>(std::ceil(p)); }

TEST_P(DeviceScale, NeighboursAtFractionalPositionsMeetOnWholeGamePixels) {
    ScaledDevice d(window);
    ASSERT_EQ(d.Software()->BackBuffer().width, k * kWidth);
    ASSERT_EQ(d.Software()->BackBuffer().height, k * kHeight);
    EXPECT_EQ(d.params.BackBufferWidth, static_cast<UINT>(kWidth));
    d.device->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF000000, 1.0f, 0);
    // Added up, sprite (i, j) gives blue i + 1 and green j + 1: a gap leaves 0, an
    // overlap the sum of two.
    d.device->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_ONE);
    d.device->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_ONE);
    auto* white = d.Keep(new Texture(Surface(1, 1, 0xFFFFFFFFu)));
    const std::vector<float> xs{2.0625f, 9.4f, 15.5f, 23.0f, 30.75f, 38.0625f};
    const std::vector<float> ys{1.25f, 6.0625f, 12.5f, 19.9f, 27.0f};
    for (size_t i = 0; i + 1 < xs.size(); ++i) {
        for (size_t j = 0; j + 1 < ys.size(); ++j) {
            const uint32_t tint = 0xFF000000u | static_cast<uint32_t>(j + 1) << 8 | static_cast<uint32_t>(i + 1);
            ASSERT_EQ(d.Rect(white, xs[i], ys[j], xs[i + 1], ys[j + 1], tint), D3D_OK);
        }
    }
    // The sprite covering pixel p of the game's along one axis, plus one; 0 for none.
    auto owner = [](const std::vector<float>& edges, int p) {
        for (size_t i = 0; i + 1 < edges.size(); ++i)
            if (p >= FirstCovered(edges[i]) && p < FirstCovered(edges[i + 1])) return static_cast<uint32_t>(i + 1);
        return 0u;
    };
    int wrong = 0;
    for (int y = 0; y < k * kHeight; ++y) {
        for (int x = 0; x < k * kWidth; ++x) {
            const uint32_t i = owner(xs, x / k), j = owner(ys, y / k);
            const uint32_t want = i && j ? j << 8 | i : 0;
            if (d.Pixel(x, y) != want && ++wrong <= 5)
                ADD_FAILURE() << "device pixel " << x << ", " << y << ": " << std::hex << d.Pixel(x, y) << " for " << want;
        }
    }
    EXPECT_EQ(wrong, 0);
}

// A k-times texture drawn 1:1 shows texel k × (i − x0) + r at device pixel k × i + r,
// clear texels leaving what was there; covered pixels whose corner lies past a far
// edge between the game's pixels repeat the last texel inside, never the first one
// nor the next frame of the sheet.
struct OneToOne {
    float x0, y0;
};

TEST_P(DeviceScale, LargerTextureDrawnOneToOneShowsEachTexelOnce) {
    constexpr int kW = 8, kH = 6;  // the sprite's size in the game's pixels
    Surface picture(2 * kW * k, kH * k);  // a sheet of two frames side by side; the first is drawn
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            const bool clear = x % 5 == 0 || (y == 2 && x > 3);  // keyed gaps, and a row of runs
            picture.pixels[static_cast<size_t>(y) * picture.width + x] =
                clear ? 0 : 0xFF000000u | static_cast<uint32_t>(y << 8 | x) | 0x800000u;
        }
    }
    for (const OneToOne c : {OneToOne{5, 3}, OneToOne{5.5f, 3.25f}, OneToOne{-2.0625f, 20.5f}}) {
        ScaledDevice d(window);
        auto* texture = d.Keep(new Texture(picture));
        d.device->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF102030, 1.0f, 0);
        ASSERT_EQ(d.Rect(texture, c.x0, c.y0, c.x0 + kW, c.y0 + kH, 0xFFFFFFFF, 0, 0, 0.5f, 1), D3D_OK);
        int wrong = 0;
        for (int y = 0; y < k * kHeight; ++y) {
            for (int x = 0; x < k * kWidth; ++x) {
                const bool covered = x / k >= FirstCovered(c.x0) && x / k < FirstCovered(c.x0 + kW) &&
                                     y / k >= FirstCovered(c.y0) && y / k < FirstCovered(c.y0 + kH);
                uint32_t want = 0x102030;
                if (covered) {
                    const float lastX = std::ceil(k * (c.x0 + kW)) - 1, lastY = std::ceil(k * (c.y0 + kH)) - 1;
                    const int tx = static_cast<int>(std::floor(std::min<float>(x, lastX) - k * c.x0));
                    const int ty = static_cast<int>(std::floor(std::min<float>(y, lastY) - k * c.y0));
                    const uint32_t texel = picture.At(tx, ty);
                    if (texel) want = texel & 0xFFFFFF;
                }
                if (d.Pixel(x, y) != want && ++wrong <= 5)
                    ADD_FAILURE() << "at " << c.x0 << ", " << c.y0 << " device pixel " << x << ", " << y << ": "
                                  << std::hex << d.Pixel(x, y) << " for " << want;
            }
        }
        EXPECT_EQ(wrong, 0);
    }
}

// A small scene of pictures made at 1× and enlarged at load: keyed sprites, one
// clipped by the edge, a tinted one, one with partly clear texels through the alpha
// test and the blend, stretches by whole factors, half a sprite sheet, a tinted and
// half-clear fade over part of it, a sprite whose u lies a hair before a texel's edge
// (as sums of floats give) and a sprite behind what was drawn at depth 0.
Surface DrawScene(HWND window, int scale, const std::string& folder) {
    platform::options::SetRenderScale(scale);
    ScaledDevice d(window);
    auto* back = d.Load(folder + "/back.bmp");
    auto* ball = d.Load(folder + "/ball.bmp");
    auto* sheet = d.Load(folder + "/sheet.bmp");
    Surface glass(6, 4);
    const uint32_t alphas[] = {0x00, 0x4F, 0x50, 0x80, 0xC0, 0xFF};
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 6; ++x) glass.pixels[static_cast<size_t>(y) * 6 + x] = alphas[(x + y) % 6] << 24 | 0x30E0A0u;
    auto* glassTexture = d.Keep(new Texture(platform::ScaleNearest(glass, scale)));
    auto* dot = d.Keep(new Texture(Surface(scale, scale, 0x90FFFFFFu)));

    d.device->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFF000000, 1.0f, 0);
    d.device->SetRenderState(D3DRS_ZENABLE, D3DZB_FALSE);  // the background leaves depth as it is
    d.Rect(back, 0, 0, kWidth, kHeight);                             // 20 × 15 stretched 2×
    d.device->SetRenderState(D3DRS_ZENABLE, D3DZB_TRUE);
    d.Rect(ball, 3, 4, 11, 12);                                      // keyed
    d.Rect(ball, 34, 25, 42, 33);                                    // clipped at two edges
    d.Rect(ball, 12, 2, 20, 10, 0xFF80C040);                         // tinted
    d.Rect(ball, 20, 14, 44, 22);                                    // stretched 3 × 1
    d.Rect(sheet, 4, 16, 12, 24, 0xFFFFFFFF, 0.5f, 0, 1, 1);          // right half of the sheet
    d.Rect(sheet, 28, 2, 36, 10, 0xFFFFFFFF, 0.5f - 4.375e-7f, 0, 1, 1);  // u a hair before a texel's edge
    d.Rect(glassTexture, 14, 18, 26, 26);                            // 6 × 4 stretched 2×
    d.Rect(dot, 1, 1, 39, 9, 0xFF4080FF);                            // a fade over the top
    d.Rect(ball, 22, 12, 30, 20, 0xFFFFFFFF, 0, 0, 1, 1, 0.5f);      // hidden where drawn at depth 0
    return d.Software()->BackBuffer();
}

TEST_P(DeviceScale, PicturesEnlargedAtLoadGiveTheOneTimesFrameEnlarged) {
    WriteFile("back.bmp", testbmp::Rgb24(20, 15, [](int x, int y) -> uint32_t { return 0x101010u * (x % 4) + 0x000C00u * y + 0x20u; }));
    WriteFile("ball.bmp", testbmp::Rgb24(8, 8, [](int x, int y) -> uint32_t {
                  const int dx = 2 * x - 7, dy = 2 * y - 7;
                  return dx * dx + dy * dy < 50 ? 0xC00000u + static_cast<uint32_t>(x * 16 + y * 0x1000) : 0xFF00FFu;
              }));
    WriteFile("sheet.bmp", testbmp::Rgb24(16, 8, [](int x, int y) -> uint32_t {
                  return (x + y) % 3 == 0 ? 0xFF00FFu : 0x400000u * static_cast<uint32_t>(x / 8 + 1) + 0x10u * y + x;
              }));
    const Surface once = DrawScene(window, 1, scratch);
    const Surface scaled = DrawScene(window, k, scratch);
    const Surface want = platform::ScaleNearest(once, k);
    ASSERT_EQ(scaled.width, want.width);
    ASSERT_EQ(scaled.height, want.height);
    int wrong = 0;
    for (int y = 0; y < want.height; ++y)
        for (int x = 0; x < want.width; ++x)
            if (scaled.At(x, y) != want.At(x, y) && ++wrong <= 5)
                ADD_FAILURE() << "device pixel " << x << ", " << y << ": " << std::hex << scaled.At(x, y) << " for "
                              << want.At(x, y);
    EXPECT_EQ(wrong, 0);
    // The pictures were read: the clipped ball shows its middle.
    EXPECT_EQ(once.At(38, 29), 0xFFC04040u);
}

TEST_P(DeviceScale, ColourKeyAndAlphaTestWorkOnLargerTextures) {
    ScaledDevice d(window);
    const std::string path = WriteFile("keys.bmp", testbmp::Rgb24(3, 1, [](int x, int) -> uint32_t {
                                           return x == 0 ? 0xFF00FF : x == 1 ? 0xFE00FF : 0x00FF00;
                                       }));
    auto* keyed = d.Load(path);
    ASSERT_NE(keyed, nullptr);
    ASSERT_EQ(Texture::Of(keyed)->Width(), 3 * k);
    ASSERT_EQ(Texture::Of(keyed)->Height(), k);
    d.device->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF204060, 1.0f, 0);
    d.Rect(keyed, 2, 2, 5, 3);
    // Alpha 79 is refused by the test, 80 blended.
    Surface passing(2 * k, k, 0x4FFFFFFFu);
    for (int y = 0; y < k; ++y)
        for (int x = k; x < 2 * k; ++x) passing.pixels[static_cast<size_t>(y) * 2 * k + x] = 0x50FFFFFFu;
    d.Rect(d.Keep(new Texture(passing)), 2, 5, 4, 6);
    for (int y = 0; y < k * kHeight; ++y) {
        for (int x = 0; x < k * kWidth; ++x) {
            uint32_t want = 0x204060;
            if (y / k == 2 && x / k == 3) want = 0xFE00FF;
            if (y / k == 2 && x / k == 4) want = 0x00FF00;
            if (y / k == 5 && x / k == 3) want = 0x667C92;
            ASSERT_EQ(d.Pixel(x, y), want) << "device pixel " << x << ", " << y;
        }
    }
}

TEST_P(DeviceScale, TexturesComeFromThePacksLargerDrawingAndExplicitSizesScale) {
    const std::string bmp = WriteFile("hito.bmp", testbmp::Rgb24(2, 2, [](int, int) -> uint32_t { return 0x123456; }));
    Surface drawn(2 * k, 2 * k, 0xFF00FF00u);
    drawn.pixels[1] = 0xFFFF00FFu;
    ASSERT_TRUE(platform::WritePng(platform::ScaledPictureName(bmp, k), drawn));
    ScaledDevice d(window);
    auto* own = d.Load(bmp);
    ASSERT_NE(own, nullptr);
    drawn.pixels[1] = 0;  // the colour key
    EXPECT_EQ(Texture::Of(own)->Pixels().pixels, drawn.pixels);
    auto* sized = d.Load(bmp, 5, 3);
    ASSERT_NE(sized, nullptr);
    EXPECT_EQ(Texture::Of(sized)->Width(), 5 * k);
    EXPECT_EQ(Texture::Of(sized)->Height(), 3 * k);
}

TEST_P(DeviceScale, ClearRectanglesAreInTheGamesPixels) {
    ScaledDevice d(window);
    d.device->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF000000, 1.0f, 0);
    const D3DRECT rects[] = {{3, 4, 10, 6}, {-5, 28, 2, 100}, {50, 0, 60, 10}, {12, 12, 11, 14}};
    ASSERT_EQ(d.device->Clear(4, rects, D3DCLEAR_TARGET, 0xFFABCDEF, 1.0f, 0), D3D_OK);
    for (int y = 0; y < k * kHeight; ++y) {
        for (int x = 0; x < k * kWidth; ++x) {
            const int gx = x / k, gy = y / k;
            const bool inside = (gx >= 3 && gx < 10 && gy >= 4 && gy < 6) || (gx < 2 && gy >= 28);
            ASSERT_EQ(d.Pixel(x, y), inside ? 0xABCDEFu : 0u) << "device pixel " << x << ", " << y;
        }
    }
    // Present shows the whole larger picture.
    d.device->Present(nullptr, nullptr, nullptr, nullptr);
    const auto shown = platform::headless::Shown(window);
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->width, k * kWidth);
    EXPECT_EQ(shown->At(3 * k, 4 * k) & 0xFFFFFF, 0xABCDEFu);
}

INSTANTIATE_TEST_SUITE_P(Scales, DeviceScale, ::testing::Values(2, 3),
                         [](const auto& info) { return std::to_string(info.param) + "x"; });

// What Present says of each picture: every pixel that differs from the picture shown
// before lies in one of its rectangles; nothing for a frame drawn again the same; when a
// frame does not start from a clear and the device cannot tell, the window finds the
// rows that differ.
class FrameDamage : public DeviceScale {};

TEST_P(FrameDamage, HoldsEveryPixelThatDiffersFromThePictureBefore) {
    ScaledDevice d(window);
    auto* ground = d.Keep(new Texture(Surface(8, 8, 0xFF203040u)));
    Surface spriteTexels(4, 4, 0xFFC08020u);
    spriteTexels.pixels[5] = 0;           // clear
    spriteTexels.pixels[6] = 0x80FFFFFFu;  // partly clear
    auto* sprite = d.Keep(new Texture(spriteTexels));
    auto* otherSprite = d.Keep(new Texture(Surface(4, 4, 0xFF30C0A0u)));
    bool firstIsOther = false;  // the first sprite changes picture, not place
    const uint8_t glyph[6] = {255, 128, 0, 64, 255, 32};
    uint32_t seed = 7;
    auto next = [&seed](int range) {
        seed = seed * 1103515245u + 12345u;
        return static_cast<int>((seed >> 16) % static_cast<uint32_t>(range));
    };
    struct Sprite {
        float x, y;
        uint32_t color;
    };
    std::vector<Sprite> sprites = {{3, 4, 0xFFFFFFFF}, {20, 10, 0xFF808080}, {31.5f, 22, 0xA0F0F0F0}};
    Surface before;
    int smallFrames = 0;
    int previousChange = -1;  // a part clear (4) and text (5) count as changed a frame later too
    for (int frame = 0; frame < 120; ++frame) {
        const int change = next(8);
        if (change == 0 && sprites.size() < 6) sprites.push_back({static_cast<float>(next(36)), 9.25f, 0xFFFFFFFF});
        if (change == 1 && sprites.size() > 1) sprites.erase(sprites.begin() + next(static_cast<int>(sprites.size())));
        if (change == 2) sprites[static_cast<size_t>(next(static_cast<int>(sprites.size())))].x += 0.5f;
        if (change == 3) sprites[static_cast<size_t>(next(static_cast<int>(sprites.size())))].y -= 1.0f;
        if (change == 6) firstIsOther = !firstIsOther;
        const bool cleared = frame % 40 != 39;
        if (cleared) d.device->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF000000, 1.0f, 0);
        d.Rect(ground, 0, 0, kWidth, kHeight);
        for (const Sprite& s : sprites) {
            d.Rect(&s == &sprites.front() && firstIsOther ? otherSprite : sprite, s.x, s.y, s.x + 4, s.y + 4, s.color);
        }
        if (change == 4) {
            const D3DRECT part{5, 5, 9, 7};
            d.device->Clear(1, &part, D3DCLEAR_TARGET, 0xFF00FF00, 1.0f, 0);
        }
        if (change == 5) d.Software()->BlendCoverage(next(30) * k, next(25) * k, 3, 2, glyph, 0xFFFFFFFF, RECT{0, 0, 999, 999});
        d.device->Present(nullptr, nullptr, nullptr, nullptr);
        const auto shown = platform::headless::Shown(window);
        const Damage damage = platform::headless::LastDamage(window);
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(damage.whole, frame == 0) << "frame " << frame;
        if (!damage.whole) {
            for (int y = 0; y < shown->height; ++y) {
                for (int x = 0; x < shown->width; ++x) {
                    if (shown->At(x, y) == before.At(x, y)) continue;
                    bool held = false;
                    for (const PixelRect& r : damage.rects) held = held || (x >= r.x0 && x < r.x1 && y >= r.y0 && y < r.y1);
                    ASSERT_TRUE(held) << "frame " << frame << ": pixel " << x << ", " << y << " changed outside the damage";
                }
            }
            int area = 0;
            for (const PixelRect& r : damage.rects) area += (r.x1 - r.x0) * (r.y1 - r.y0);
            if (area * 4 < shown->width * shown->height) ++smallFrames;
            if (change == 7 && previousChange != 4 && previousChange != 5) {
                EXPECT_TRUE(damage.rects.empty()) << "frame " << frame << " was drawn again the same";
            }
        }
        before = *shown;
        previousChange = change;
    }
    // Most frames move one sprite or nothing: their damage is a small part of the picture.
    EXPECT_GT(smallFrames, 60);
}

INSTANTIATE_TEST_SUITE_P(Scales, FrameDamage, ::testing::Values(1, 2, 3),
                         [](const auto& info) { return std::to_string(info.param) + "x"; });

}  // namespace
