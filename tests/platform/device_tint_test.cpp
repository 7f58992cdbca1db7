// Sprites drawn with a vertex colour on the software device, pixel by pixel against the
// formulas: each texel channel tinted to (t * c + 127) / 255, texels failing the alpha
// test leaving the pixel (and its depth) alone, the rest blended by the texel's alpha
// to (s * a + d * (255 - a) + 127) / 255 or written as they are. Pictures are drawn
// 1:1 over another picture, across the whole width of a freshly cleared buffer,
// enlarged twice and as one texel stretched over the sprite (as the score panel is).
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/d3d/d3d.h"
#include "platform/d3d/texture.h"
#include "support/headless_fixture.h"
#include "support/strip_device.h"

namespace {

constexpr int kSize = 64;  // the back buffer's width and height
constexpr uint32_t kClearColour = 0xFF336699u;

uint32_t Channel(uint32_t pixel, int shift) { return (pixel >> shift) & 255; }

// A picture whose rows are all opaque (y % 5 == 0), all clear (y % 5 == 1), opaque and
// partly clear (y % 5 == 2) or mixed: clear, keyed (the colour key leaves 0), partly
// clear around the alpha reference 0x50, and opaque texels in varying colours.
Surface Picture(int w, int h) {
    static const uint32_t alphas[] = {0x00, 0xFF, 0x4F, 0x50, 0x80, 0xFE, 0x01, 0xFF, 0xC0};
    Surface s(w, h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const auto colour = static_cast<uint32_t>(x * 37 + y * 101) * 0x010305u & 0xFFFFFFu;
            const uint32_t alpha = y % 5 == 0   ? 0xFF
                                   : y % 5 == 1 ? 0
                                   : y % 5 == 2 ? alphas[1 + (x * 7 + y * 3) % 8]
                                                : alphas[(x * 7 + y * 3) % 9];
            const bool keyed = y % 5 > 2 && (x + y) % 11 == 3;
            s.pixels[static_cast<size_t>(y) * w + x] = keyed ? 0 : alpha << 24 | colour;
        }
    }
    return s;
}

bool Passes(DWORD func, uint32_t a, uint32_t ref) {
    switch (func) {
        case D3DCMP_NEVER: return false;
        case D3DCMP_LESS: return a < ref;
        case D3DCMP_EQUAL: return a == ref;
        case D3DCMP_LESSEQUAL: return a <= ref;
        case D3DCMP_GREATER: return a > ref;
        case D3DCMP_NOTEQUAL: return a != ref;
        case D3DCMP_GREATEREQUAL: return a >= ref;
        default: return true;
    }
}

struct Drawing {
    uint32_t colour;
    bool blend;
    bool alphaTest;
    DWORD func;
    uint32_t ref;
};

// The pixel a texel leaves over `below`, or nothing when it fails the alpha test.
bool Expected(const Drawing& d, uint32_t texel, uint32_t below, uint32_t* out) {
    const uint32_t a = texel >> 24;
    if (d.alphaTest && !Passes(d.func, a, d.ref)) return false;
    *out = 0xFF000000u;
    for (int shift = 0; shift < 24; shift += 8) {
        const uint32_t s = (Channel(texel, shift) * Channel(d.colour, shift) + 127) / 255;
        const uint32_t v = d.blend ? (s * a + Channel(below, shift) * (255 - a) + 127) / 255 : s;
        *out |= v << shift;
    }
    return true;
}

class TintedDevice : public HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        window = OpenWindow(kSize, kSize);
        strip = std::make_unique<StripDevice>(window, kSize, kSize);
        ASSERT_EQ(strip->created, D3D_OK);
        device = strip->device;
        device->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
        device->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
    }
    void TearDown() override {
        strip.reset();
        HeadlessTest::TearDown();
    }

    void Rect(IDirect3DTexture9* t, float x0, float y0, float x1, float y1, uint32_t colour, float u1 = 1,
              float v1 = 1, float z = 0) {
        ASSERT_EQ(strip->Rect(t, x0, y0, x1, y1, colour, 0, 0, u1, v1, z), D3D_OK);
    }
    void States(const Drawing& d) {
        device->SetRenderState(D3DRS_ALPHABLENDENABLE, d.blend);
        device->SetRenderState(D3DRS_ALPHATESTENABLE, d.alphaTest);
        device->SetRenderState(D3DRS_ALPHAFUNC, d.func);
        device->SetRenderState(D3DRS_ALPHAREF, d.ref);
    }

    HWND window = nullptr;
    std::unique_ptr<StripDevice> strip;
    IDirect3DDevice9* device = nullptr;
};

TEST_F(TintedDevice, EveryPixelFollowsTheFormulas) {
    const Drawing drawings[] = {
        {0xFF505050u, true, true, D3DCMP_GREATEREQUAL, 0x50},  // the pause menu's dimmed background
        {0xA0F0F0F0u, true, true, D3DCMP_GREATEREQUAL, 0x50},  // the score panel
        {0xFF000000u, true, true, D3DCMP_GREATEREQUAL, 0x50},
        {0xFFFFFFFFu, true, true, D3DCMP_GREATEREQUAL, 0x50},
        {0x80808080u, true, true, D3DCMP_GREATEREQUAL, 0x50},
        {0x80808080u, false, false, D3DCMP_ALWAYS, 0},
        {0xFFFFFFFFu, false, true, D3DCMP_GREATER, 0},
        {0xFF123456u, true, true, D3DCMP_NOTEQUAL, 0xFF},
        {0xFF654321u, false, true, D3DCMP_LESS, 0x80},
        {0xFFC0FFEEu, true, true, D3DCMP_EQUAL, 0x80},
        {0xFF0000FFu, true, true, D3DCMP_LESSEQUAL, 0x50},
        {0xFFFF8000u, true, true, D3DCMP_NEVER, 0},
    };
    Surface under(kSize, kSize);
    for (size_t i = 0; i < under.pixels.size(); ++i) under.pixels[i] = 0xFF000000u | static_cast<uint32_t>(i * 0x9E3779B1u >> 8);
    Surface single = Picture(1, 1);
    single.pixels[0] = 0xC0E0B0A0u;
    // A picture's place, in whole pixels, and the pixels each texel covers along each
    // axis (0: one texel stretched over the whole place).
    struct Layout {
        const char* name;
        Surface picture;
        int left, top, width, height, enlarged;
        bool overPicture;  // drawn over another picture, or else on the cleared buffer
    };
    const Layout layouts[] = {
        {"over a picture", Picture(39, 21), 5, 7, 39, 21, 1, true},
        {"across the width", Picture(kSize, 23), 0, 3, kSize, 23, 1, false},
        {"enlarged", Picture(16, 12), 3, 9, 32, 24, 2, false},
        {"one texel", single, 11, 4, 41, 17, 0, true},
    };
    constexpr uint32_t kDeep = 0xFF0000FEu;
    auto* underTexture = new platform::d3d::Texture(under);
    auto* deepTexture = new platform::d3d::Texture(Surface(1, 1, kDeep));
    const Drawing plain{0xFFFFFFFFu, false, false, D3DCMP_ALWAYS, 0};

    for (const Layout& l : layouts) {
        auto* texture = new platform::d3d::Texture(l.picture);
        auto texelAt = [&l](int x, int y) {
            return l.enlarged == 0 ? l.picture.At(0, 0) : l.picture.At((x - l.left) / l.enlarged, (y - l.top) / l.enlarged);
        };
        for (const Drawing& d : drawings) {
            SCOPED_TRACE(testing::Message() << std::hex << "colour " << d.colour << " blend " << d.blend << " func "
                                            << d.func << " ref " << d.ref << ", " << l.name);
            device->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, kClearColour, 1.0f, 0);
            States(plain);
            if (l.overPicture) Rect(underTexture, 0, 0, kSize, kSize, 0xFFFFFFFFu);
            States(d);
            const float texels = l.enlarged == 0 ? 0.0f : 1.0f;
            Rect(texture, l.left, l.top, l.left + l.width, l.top + l.height, d.colour, texels, texels);
            // Where no texel passed the alpha test the depth stays 1: a deeper sprite shows.
            if (!l.overPicture) {
                States(plain);
                Rect(deepTexture, l.left, l.top, l.left + l.width, l.top + l.height, 0xFFFFFFFFu, 1, 1, 0.5f);
            }
            const Surface& shown = strip->Software()->BackBuffer();
            int wrong = 0;
            for (int y = 0; y < kSize; ++y) {
                for (int x = 0; x < kSize; ++x) {
                    const uint32_t below = l.overPicture ? under.At(x, y) : kClearColour;
                    uint32_t want = below;
                    const bool inside = x >= l.left && x < l.left + l.width && y >= l.top && y < l.top + l.height;
                    if (inside && !Expected(d, texelAt(x, y), below, &want) && !l.overPicture) want = kDeep;
                    if (shown.At(x, y) != want && ++wrong <= 5)
                        ADD_FAILURE() << "pixel " << x << ", " << y << ": " << std::hex << shown.At(x, y) << ", not "
                                      << want;
                }
            }
            EXPECT_EQ(wrong, 0);
        }
        texture->Release();
    }
    underTexture->Release();
    deepTexture->Release();
}

}  // namespace
