// Sprites and textures: the vertices SET builds, buffer ownership, the texture list,
// and the pixels the device draws for them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>

#include "frame/dx_frame.h"
#include "platform/backend/headless.h"
#include "platform/d3d/software_device.h"
#include "support/bmp_builder.h"
#include "support/headless_fixture.h"

namespace {

// Each test gets a fresh 580 × 745 frame and device. TearDown releases and empties the global
// texture list, so texture numbers start at 0 in every test.
class Sprites : public HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        frame = std::make_unique<zelk::DxFrame>();
        frame->control.width = 580;
        frame->control.height = 745;
        frame->CreateDxFrame();
        device = frame->device;
        ASSERT_NE(device, nullptr);
    }
    void TearDown() override {
        // Entries can be null because a failed load still adds a slot.
        for (auto*& t : zelk::pTexture) {
            if (t) t->Release();
        }
        zelk::pTexture.clear();
        frame.reset();
        HeadlessTest::TearDown();
    }

    // 112 bytes are four vertices of 28 bytes each: x, y, z, rhw, color, tu and tv, at 4 bytes
    // apiece. The buffer is locked only long enough to copy them out.
    std::vector<CUSTOMVERTEX> Vertices(const OBJ& obj) {
        void* data = nullptr;
        EXPECT_EQ(obj.vertexBuffer->Lock(0, 112, &data, 0), D3D_OK);
        std::vector<CUSTOMVERTEX> v(4);
        std::memcpy(v.data(), data, 112);
        obj.vertexBuffer->Unlock();
        return v;
    }

    // Loads a picture into the texture list and returns its number.
    int Load(const std::string& name, const std::string& bytes) {
        // SetTexture appends one entry per call, even on failure, so the new texture's number is
        // the last index.
        zelk::SetTexture(WriteFile(name, bytes), device);
        return static_cast<int>(zelk::pTexture.size()) - 1;
    }

    // Clears the render target to the given colour and opens a scene; each test calls EndScene
    // itself.
    void Begin(uint32_t clearColour) {
        device->Clear(0, nullptr, D3DCLEAR_TARGET, clearColour, 1.0f, 0);
        device->BeginScene();
    }
    // The alpha byte is masked off so checks compare RGB only.
    uint32_t Pixel(int x, int y) {
        return platform::d3d::SoftwareDevice::Of(device)->BackBuffer().At(x, y) & 0xFFFFFF;
    }

    std::unique_ptr<zelk::DxFrame> frame;
    IDirect3DDevice9* device = nullptr;
};

// 32 × 32: magenta everywhere but a red square from (8, 8) to (23, 23); texel (0, 0)
// is blue so flat sprites show it.
std::string KeyedSquare() {
    return testbmp::Rgb24(32, 32, [](int x, int y) -> uint32_t {
        if (x == 0 && y == 0) return 0x0000FF;
        return (x >= 8 && x < 24 && y >= 8 && y < 24) ? 0xFF0000 : 0xFF00FF;
    });
}

// Creat only fills the record; SET builds the buffer. SET(1, 1) maps the texture from 0 to 1
// across the sprite. The corners come in the order top-left, top-right, bottom-left, bottom-right,
// with z 0, rhw 1 and opaque white.
TEST_F(Sprites, CreatAndSetBuildTheFourCorners) {
    OBJ obj = Creat(0, 0, 580, 745, 0.0f, 0.0f, 1);
    EXPECT_EQ(obj.vertexBuffer, nullptr);
    obj.SET(1.0f, 1.0f, device);
    ASSERT_NE(obj.vertexBuffer, nullptr);
    const auto v = Vertices(obj);
    const float expected[4][4] = {{0, 0, 0, 0}, {580, 0, 1, 0}, {0, 745, 0, 1}, {580, 745, 1, 1}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(v[i].x, expected[i][0]) << i;
        EXPECT_EQ(v[i].y, expected[i][1]) << i;
        EXPECT_EQ(v[i].tu, expected[i][2]) << i;
        EXPECT_EQ(v[i].tv, expected[i][3]) << i;
        EXPECT_EQ(v[i].z, 0.0f);
        EXPECT_EQ(v[i].rhw, 1.0f);
        EXPECT_EQ(v[i].color, 0xFFFFFFFFu);
    }
    obj.Release();
}

// The extra AddRef keeps the first buffer countable. Release returning 0 shows the second SET
// dropped the record's own reference before building the new buffer. Release also nulls the
// pointer, so calling it twice does nothing more.
TEST_F(Sprites, SetTwiceLeavesOnlyTheSecondBuffer) {
    OBJ obj = Creat(10, 20, 32, 32, 0.0f, 0.0f, 0);
    obj.SET(1.0f, 1.0f, device);
    IDirect3DVertexBuffer9* first = obj.vertexBuffer;
    first->AddRef();
    obj.x = 50;
    obj.SET(1.0f, 1.0f, device);
    EXPECT_NE(obj.vertexBuffer, first);
    EXPECT_EQ(first->Release(), 0u);  // the record let go of the first buffer
    EXPECT_EQ(Vertices(obj)[0].x, 50.0f);
    obj.Release();
    EXPECT_EQ(obj.vertexBuffer, nullptr);
    obj.Release();  // harmless
    EXPECT_EQ(obj.vertexBuffer, nullptr);
}

// The missing file occupies number 1 with a null entry, so later loads are numbered 2 and 3.
// Loading a.bmp again creates a separate texture rather than reusing number 0.
TEST_F(Sprites, FailedLoadStillTakesItsNumber) {
    const int good1 = Load("a.bmp", KeyedSquare());
    zelk::SetTexture(scratch + "/missing.bmp", device);
    const int good2 = Load("b.bmp", KeyedSquare());
    const int again = Load("a.bmp", KeyedSquare());
    EXPECT_EQ(good1, 0);
    EXPECT_EQ(zelk::pTexture.size(), 4u);
    EXPECT_EQ(zelk::pTexture[1], nullptr);
    EXPECT_EQ(good2, 2);
    EXPECT_NE(zelk::pTexture[again], zelk::pTexture[good1]);  // the same file twice gives two textures
}

// With one texture loaded, number 5 lies outside the list, and Draw throws std::out_of_range
// instead of drawing.
TEST_F(Sprites, TextureNumberBeyondTheListIsAnError) {
    Load("a.bmp", KeyedSquare());
    OBJ obj = Creat(0, 0, 32, 32, 0.0f, 0.0f, 5);
    obj.SET(1.0f, 1.0f, device);
    EXPECT_THROW(frame->Draw(device, obj), std::out_of_range);
    obj.Release();
}

// The scan includes a one-pixel margin around the 32 × 32 sprite at (100, 200), so x runs from 99
// to 132. The margin and the magenta texels must show the clear colour, while the blue corner
// texel and the red square show through.
TEST_F(Sprites, KeyedPictureShowsTheClearColourWhereItWasMagenta) {
    const int tex = Load("sq.bmp", KeyedSquare());
    OBJ obj = Creat(100, 200, 32, 32, 0.0f, 0.0f, tex);
    obj.SET(1.0f, 1.0f, device);
    Begin(0xFF336699);
    frame->Draw(device, obj);
    device->EndScene();
    for (int y = 199; y <= 232; ++y) {
        for (int x = 99; x <= 132; ++x) {
            const int tx = x - 100, ty = y - 200;
            uint32_t want = 0x336699;
            if (tx == 0 && ty == 0) want = 0x0000FF;
            if (tx >= 8 && tx < 24 && ty >= 8 && ty < 24) want = 0xFF0000;
            ASSERT_EQ(Pixel(x, y), want) << x << "," << y;
        }
    }
    obj.Release();
}

// The vertex colour multiplies the white texel, so 0x80C040 appears unchanged. The target's alpha
// of 0x70 still leaves full white over black, so vertex alpha does not blend.
TEST_F(Sprites, VertexColourTintsAndItsAlphaDoesNotMakeItTransparent) {
    const int tex = Load("white.bmp", testbmp::Rgb24(4, 4, [](int, int) { return 0xFFFFFFu; }));
    OBJ tinted = Creat(0, 0, 4, 4, 0.0f, 0.0f, tex);
    tinted.color = 0xFF80C040;
    tinted.SET(1.0f, 1.0f, device);
    OBJ target = Creat(10, 0, 4, 4, 0.0f, 0.0f, tex);
    target.color = 0x70FFFFFF;  // the aiming target's colour
    target.SET(1.0f, 1.0f, device);
    Begin(0xFF000000);
    frame->Draw(device, tinted);
    frame->Draw(device, target);
    device->EndScene();
    EXPECT_EQ(Pixel(2, 2), 0x80C040u);
    EXPECT_EQ(Pixel(12, 2), 0xFFFFFFu);
    tinted.Release();
    target.Release();
}

// SET(0, 0) sets every tu and tv to 0, so every pixel of the 96 × 64 sprite samples texel (0, 0).
// The sprite covers x 40 to 135; columns 39 and 136 keep the clear colour.
TEST_F(Sprites, FlatSpriteShowsTheTopLeftTexel) {
    const int tex = Load("sq.bmp", KeyedSquare());
    OBJ flat = Creat(40, 40, 96, 64, 0.0f, 0.0f, tex);
    flat.SET(0.0f, 0.0f, device);
    Begin(0xFF123456);
    frame->Draw(device, flat);
    device->EndScene();
    for (int y = 40; y < 104; y += 7) {
        for (int x = 40; x < 136; x += 5) ASSERT_EQ(Pixel(x, y), 0x0000FFu) << x << "," << y;
    }
    EXPECT_EQ(Pixel(39, 40), 0x123456u);
    EXPECT_EQ(Pixel(136, 40), 0x123456u);
    flat.Release();
}

// The copy holds the same buffer pointer, so only the source is released. Draw uses the buffer's
// vertices, not the record's x.
TEST_F(Sprites, ACopyDrawsTheVerticesOfItsSource) {
    const int tex = Load("sq.bmp", KeyedSquare());
    OBJ source = Creat(200, 0, 32, 32, 0.0f, 0.0f, tex);
    source.SET(1.0f, 1.0f, device);
    OBJ copy = source;
    copy.x = 400;  // not rebuilt: the shared buffer still says x 200
    Begin(0xFF000000);
    frame->Draw(device, copy);
    device->EndScene();
    EXPECT_EQ(Pixel(210, 10), 0xFF0000u);
    EXPECT_EQ(Pixel(410, 10), 0x000000u);
    source.Release();
}

// b's pointer is nulled before SET so that SET builds a new buffer instead of releasing the one b
// shares with a. Coverage starts at ceil(start): for 12.0625 the strips fill 13 to 76, and 12 and
// 77 stay black.
TEST_F(Sprites, FractionalPositionsCoverWholePixelsWithoutGapsOrOverlap) {
    const int tex = Load("white.bmp", testbmp::Rgb24(32, 32, [](int, int) { return 0xFFFFFFu; }));
    // Two half-transparent strips side by side at a fractional x: any pixel covered
    // twice would come out brighter, any gap would stay black.
    for (float start : {12.0625f, 100.5f, 7.9375f}) {
        OBJ a = Creat(0, 0, 32, 32, 0.0f, 0.0f, tex);
        a.x = start;
        a.color = 0xFF808080;
        a.SET(1.0f, 1.0f, device);
        OBJ b = a;
        b.vertexBuffer = nullptr;
        b.x = start + 32;
        b.SET(1.0f, 1.0f, device);
        Begin(0xFF000000);
        frame->Draw(device, a);
        frame->Draw(device, b);
        device->EndScene();
        const int first = static_cast<int>(std::ceil(start));
        for (int x = first; x < first + 64; ++x) ASSERT_EQ(Pixel(x, 5), 0x808080u) << start << " x " << x;
        EXPECT_EQ(Pixel(first - 1, 5), 0u);
        EXPECT_EQ(Pixel(first + 64, 5), 0u);
        a.Release();
        b.Release();
    }
}

// Red is 8 × x and green 8 × y, so texel (3, 2) is 0x181040. Every texel must land on exactly one
// pixel at the integer offset (63, 105).
TEST_F(Sprites, TexelsMapOneToOneAtIntegerPositions) {
    // Each texel's colour encodes its coordinates.
    const int tex = Load("grid.bmp", testbmp::Rgb24(32, 32, [](int x, int y) {
                             return static_cast<uint32_t>((x * 8) << 16 | (y * 8) << 8 | 0x40);
                         }));
    OBJ obj = Creat(63, 105, 32, 32, 0.0f, 0.0f, tex);
    obj.SET(1.0f, 1.0f, device);
    Begin(0xFF000000);
    frame->Draw(device, obj);
    device->EndScene();
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            ASSERT_EQ(Pixel(63 + x, 105 + y), static_cast<uint32_t>((x * 8) << 16 | (y * 8) << 8 | 0x40))
                << x << "," << y;
        }
    }
    obj.Release();
}

TEST_F(Sprites, PresentScalesTheBackBufferIntoTheClientAreaKeepingEveryGridLine) {
    // One-pixel white lines every 32 rows and columns, as the building's grid has.
    const int tex = Load("grid.bmp", testbmp::Rgb24(580, 745, [](int x, int y) {
                             return (x % 32 == 0 || y % 32 == 0) ? 0xFFFFFFu : 0x000000u;
                         }));
    OBJ obj = Creat(0, 0, 580, 745, 0.0f, 0.0f, tex);
    obj.SET(1.0f, 1.0f, device);
    Begin(0xFF000000);
    frame->Draw(device, obj);
    device->EndScene();
    device->Present(nullptr, nullptr, nullptr, nullptr);
    const Surface client = platform::headless::ClientPixels(frame->control.hWnd());
    ASSERT_EQ(client.width, 572);
    ASSERT_EQ(client.height, 713);
    auto bright = [](uint32_t p) { return p & 255; };
    for (int line = 32; line < 745; line += 32) {
        const int near = static_cast<int>(line * 713.0 / 745.0);
        uint32_t best = 0;
        for (int y = near - 1; y <= near + 1; ++y) best = std::max(best, bright(client.At(16, y)));
        EXPECT_GE(best, 120u) << "row line " << line;
    }
    for (int line = 32; line < 580; line += 32) {
        const int near = static_cast<int>(line * 572.0 / 580.0);
        uint32_t best = 0;
        for (int x = near - 1; x <= near + 1; ++x) best = std::max(best, bright(client.At(x, 16)));
        EXPECT_GE(best, 120u) << "column line " << line;
    }
    // (16, 16) is halfway between lines, so it must stay black; this shows the lines did not
    // spread across the whole picture.
    EXPECT_EQ(bright(client.At(16, 16)), 0u);
    obj.Release();
}

}  // namespace
