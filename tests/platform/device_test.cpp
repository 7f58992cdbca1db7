// The software device's rules beyond plain sprites: alpha test and blend, culling,
// depth, refused primitives, the colour key and unloadable pictures, vertex buffers made
// anew; a device made when only results count answers every call the same and draws
// nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "platform/backend/headless.h"
#include "platform/core/options.h"
#include "platform/core/window.h"
#include "platform/d3d/d3dx_font.h"
#include "platform/d3d/d3d.h"
#include "platform/d3d/texture.h"
#include "platform/d3d/vertex_buffer.h"
#include "support/bmp_builder.h"
#include "support/headless_fixture.h"
#include "support/strip_device.h"

namespace {

using V = StripVertex;

// Each test gets a fresh 64×64 window and strip device with the sprite states at alpha reference
// 80, cleared to black; tests draw through Rect or Strip and read the back buffer back pixel by
// pixel.
class Device : public HeadlessTest {
protected:
    // The window must exist before the device that presents to it; a failed ASSERT on creation
    // ends SetUp, and gtest then skips the test body.
    void SetUp() override {
        HeadlessTest::SetUp();
        wnd = OpenWindow(64, 64);
        strip = std::make_unique<StripDevice>(wnd, 64, 64);
        ASSERT_EQ(strip->created, D3D_OK);
        device = strip->device;
        strip->UseSpriteStates(80);
        device->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF000000, 1.0f, 0);
    }
    // The fixture's texture reference goes first, then the device, and only then the base
    // fixture's teardown, so the device never outlives the headless backend it presents to.
    void TearDown() override {
        if (texture) texture->Release();
        strip.reset();
        HeadlessTest::TearDown();
    }

    // The fixture holds exactly one reference to the current texel texture: the old one is
    // released here, and the last one in TearDown; the device keeps its own binding at stage 0.
    void UseTexel(uint32_t argb) {
        if (texture) texture->Release();
        texture = new platform::d3d::Texture(Surface(1, 1, argb));
        device->SetTexture(0, texture);
    }
    HRESULT Strip(const V (&v)[4]) { return strip->Draw(v); }
    // Passes no texture of its own, so what shows is whatever is bound at stage 0 by UseTexel or
    // SetTexture; u and v span 0 to 1, and z is the depth tested against the depth buffer cleared
    // to 1.
    HRESULT Rect(float x0, float y0, float x1, float y1, float z = 0.0f, uint32_t color = 0xFFFFFFFF) {
        return strip->Rect(nullptr, x0, y0, x1, y1, color, 0, 0, 1, 1, z);
    }
    // Alpha is masked off, so every expected value is plain RGB.
    uint32_t Pixel(int x, int y) { return strip->Software()->BackBuffer().At(x, y) & 0xFFFFFF; }

    HWND wnd = nullptr;
    std::unique_ptr<StripDevice> strip;
    IDirect3DDevice9* device = nullptr;
    IDirect3DTexture9* texture = nullptr;
};

// Worked for alpha 80 over 0x204060: red 0x20 + (0xFF − 0x20) × 80 / 255 ≈ 102 = 0x66, green 64 +
// 191 × 80 / 255 ≈ 124 = 0x7C, blue 96 + 159 × 80 / 255 ≈ 146 = 0x92; half red gives 32 + 223 ×
// 128 / 255 ≈ 144 = 0x90.
TEST_F(Device, AlphaTestDiscardsBelowEightyAndBlendsTheRest) {
    struct Case {
        uint32_t texel;
        uint32_t want;
    };
    const Case cases[] = {
        {0x4FFFFFFF, 0x204060},  // alpha 79: discarded, the clear colour stays
        {0x50FFFFFF, 0x667C92},  // alpha 80: blended 80/255 of white over the clear colour
        {0x80FF0000, 0x902030},  // half red
        {0xFF00FF00, 0x00FF00},  // opaque
    };
    for (const Case& c : cases) {
        device->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF204060, 1.0f, 0);
        UseTexel(c.texel);
        ASSERT_EQ(Rect(0, 0, 8, 8), D3D_OK);
        EXPECT_EQ(Pixel(3, 3), c.want) << std::hex << c.texel;
    }
}

// With y growing downwards, the vertex order (0,0), (8,0), (0,8) turns clockwise on screen, so
// D3DCULL_CW removes the strip and D3DCULL_CCW keeps it.
TEST_F(Device, CullingFollowsTheRenderState) {
    UseTexel(0xFFFFFFFF);
    const V clockwise[4] = {{0, 0, 0, 1, 0xFFFFFFFF, 0, 0}, {8, 0, 0, 1, 0xFFFFFFFF, 1, 0},
                            {0, 8, 0, 1, 0xFFFFFFFF, 0, 1}, {8, 8, 0, 1, 0xFFFFFFFF, 1, 1}};
    device->SetRenderState(D3DRS_CULLMODE, D3DCULL_CW);
    Strip(clockwise);
    EXPECT_EQ(Pixel(2, 2), 0u);
    device->SetRenderState(D3DRS_CULLMODE, D3DCULL_CCW);
    Strip(clockwise);
    EXPECT_EQ(Pixel(2, 2), 0xFFFFFFu);
}

// The depth test passes on less-or-equal against a buffer cleared to 1: blue at 0.5 loses to green
// at depth 0 in the overlap, wins at (10,10) where depth is still 1, and with the test switched
// off it draws over everything.
TEST_F(Device, DepthZeroAlwaysPassesAndDeeperDrawsAreHiddenBehindIt) {
    UseTexel(0xFFFF0000);
    Rect(0, 0, 8, 8, 0.0f);
    UseTexel(0xFF00FF00);
    Rect(0, 0, 8, 8, 0.0f);  // equal depth passes with less-or-equal
    EXPECT_EQ(Pixel(1, 1), 0x00FF00u);
    UseTexel(0xFF0000FF);
    Rect(4, 4, 12, 12, 0.5f);  // behind what was drawn at depth 0, in front of the rest
    EXPECT_EQ(Pixel(5, 5), 0x00FF00u);
    EXPECT_EQ(Pixel(10, 10), 0x0000FFu);
    device->SetRenderState(D3DRS_ZENABLE, D3DZB_FALSE);
    Rect(4, 4, 12, 12, 0.9f);
    EXPECT_EQ(Pixel(5, 5), 0x0000FFu);
}

// Clear texels fail the alpha test and write no depth, so after the marker pass only column 63
// holds depth 0; the keyed runs must then set depth 0 exactly on their opaque texels for blue at
// 0.5 to fill the rest.
TEST_F(Device, KeyedRowsOfEveryLengthAreCopiedExactlyAndHideDeeperDraws) {
    // A marker texel at the right end of every row: the clear is done and the rows'
    // depth is only partly marked when the keyed picture comes.
    Surface marker(64, 64, 0);
    for (int y = 0; y < 64; ++y) marker.pixels[static_cast<size_t>(y) * 64 + 63] = 0xFF123456u;
    auto* markerTexture = new platform::d3d::Texture(marker);
    device->SetTexture(0, markerTexture);
    ASSERT_EQ(Rect(0, 0, 64, 64), D3D_OK);
    // Row r holds one opaque run of r + 1 texels (1 to 64: 4 to 256 bytes), the rest clear.
    auto runStart = [](int r) { return r * 7 % (64 - r); };
    Surface keyed(64, 64, 0);
    for (int r = 0; r < 64; ++r) {
        for (int x = runStart(r); x <= runStart(r) + r; ++x)
            keyed.pixels[static_cast<size_t>(r) * 64 + x] = 0xFF000000u | static_cast<uint32_t>(r << 8 | x);
    }
    auto* keyedTexture = new platform::d3d::Texture(keyed);
    device->SetTexture(0, keyedTexture);
    ASSERT_EQ(Rect(0, 0, 64, 64), D3D_OK);
    UseTexel(0xFF0000FF);
    ASSERT_EQ(Rect(0, 0, 64, 64, 0.5f), D3D_OK);  // shows only where nothing was drawn at depth 0
    int wrong = 0;
    for (int r = 0; r < 64; ++r) {
        for (int x = 0; x < 64; ++x) {
            const bool inRun = x >= runStart(r) && x <= runStart(r) + r;
            // A run texel wins over the marker, because row 63's run also covers column 63.
            const uint32_t want = inRun ? static_cast<uint32_t>(r << 8 | x) : x == 63 ? 0x123456u : 0x0000FFu;
            if (Pixel(x, r) != want && ++wrong <= 5) ADD_FAILURE() << "pixel " << x << ", " << r << ": " << std::hex << Pixel(x, r);
        }
    }
    EXPECT_EQ(wrong, 0);
    markerTexture->Release();
    keyedTexture->Release();
}

// Clearing only the depth puts it back to 1 while keeping the colour, so blue at 0.5 passes where
// red at depth 0 had stopped it.
TEST_F(Device, ClearingDepthRevealsDeeperDrawsAgain) {
    UseTexel(0xFFFF0000);
    Rect(0, 0, 8, 8, 0.0f);
    device->Clear(0, nullptr, D3DCLEAR_ZBUFFER, 0, 1.0f, 0);
    UseTexel(0xFF0000FF);
    Rect(0, 0, 8, 8, 0.5f);
    EXPECT_EQ(Pixel(1, 1), 0x0000FFu);
}

// Only strips whose corners form a screen-aligned rectangle of one vertex colour are taken: one
// corner moved to y = 1, or one corner's colour changed, is refused, and so are triangle lists and
// strips of other lengths.
TEST_F(Device, OnlyScreenAlignedRectanglesAreDrawn) {
    UseTexel(0xFFFFFFFF);
    const V skewed[4] = {{0, 0, 0, 1, 0xFFFFFFFF, 0, 0}, {8, 1, 0, 1, 0xFFFFFFFF, 1, 0},
                         {0, 8, 0, 1, 0xFFFFFFFF, 0, 1}, {8, 8, 0, 1, 0xFFFFFFFF, 1, 1}};
    EXPECT_EQ(Strip(skewed), D3DERR_INVALIDCALL);
    const V shaded[4] = {{0, 0, 0, 1, 0xFFFFFFFF, 0, 0}, {8, 0, 0, 1, 0xFF000000, 1, 0},
                         {0, 8, 0, 1, 0xFFFFFFFF, 0, 1}, {8, 8, 0, 1, 0xFFFFFFFF, 1, 1}};
    EXPECT_EQ(Strip(shaded), D3DERR_INVALIDCALL);
    EXPECT_EQ(device->DrawPrimitive(D3DPT_TRIANGLELIST, 0, 2), D3DERR_INVALIDCALL);
    EXPECT_EQ(device->DrawPrimitive(D3DPT_TRIANGLESTRIP, 0, 3), D3DERR_INVALIDCALL);
    EXPECT_EQ(device->DrawPrimitive(D3DPT_TRIANGLESTRIP, 1, 2), D3DERR_INVALIDCALL);  // past the buffer
    // None of the refused calls drew anything.
    EXPECT_EQ(Pixel(2, 2), 0u);
    // Once the vertex format is changed, even a well-formed rectangle is refused; with the stream
    // source unbound, a draw is refused as well.
    device->SetFVF(0x142);
    EXPECT_EQ(Rect(0, 0, 8, 8), D3DERR_INVALIDCALL);
    device->SetStreamSource(0, nullptr, 0, 0);
    device->SetFVF(0x144);
    EXPECT_EQ(device->DrawPrimitive(D3DPT_TRIANGLESTRIP, 0, 2), D3DERR_INVALIDCALL);
}

// Rows 0 to 3 are covered across the whole width, while row 4 lies on the far edge and stays
// black; with no texture bound the call still succeeds but changes no pixel.
TEST_F(Device, RectanglesOffTheBufferAreClippedAndWithoutTextureNothingShows) {
    UseTexel(0xFFFFFFFF);
    EXPECT_EQ(Rect(-100, -100, 1000, 4), D3D_OK);
    EXPECT_EQ(Pixel(0, 0), 0xFFFFFFu);
    EXPECT_EQ(Pixel(63, 3), 0xFFFFFFu);
    EXPECT_EQ(Pixel(63, 4), 0u);
    device->SetTexture(0, nullptr);
    EXPECT_EQ(Rect(0, 10, 8, 18), D3D_OK);
    EXPECT_EQ(Pixel(2, 12), 0u);
}

// Only texels exactly equal to the key become fully clear, alpha included; neighbours one step off
// in red or green stay opaque with alpha 0xFF.
TEST_F(Device, ColourKeyTakesOnlyExactMagenta) {
    const std::string path = WriteFile("keys.bmp", testbmp::Rgb24(3, 1, [](int x, int) -> uint32_t {
                                           return x == 0 ? 0xFF00FF : x == 1 ? 0xFE00FF : 0xFF01FF;
                                       }));
    IDirect3DTexture9* t = nullptr;
    ASSERT_EQ(D3DXCreateTextureFromFileExA(device, path.c_str(), 0, 0, 0, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, 3, 3,
                                           0xFFFF00FF, nullptr, nullptr, &t),
              D3D_OK);
    const Surface& texels = platform::d3d::Texture::Of(t)->Pixels();
    EXPECT_EQ(texels.At(0, 0), 0x00000000u);
    EXPECT_EQ(texels.At(1, 0), 0xFFFE00FFu);
    EXPECT_EQ(texels.At(2, 0), 0xFFFF01FFu);
    t->Release();
}

// The output pointer starts non-null, so the test sees the failing call write null into it, both
// for a malformed header and for a file that does not exist.
TEST_F(Device, UnreadablePicturesGiveNoTexture) {
    const std::string bad = WriteFile("bad.bmp", "BM not really a picture");
    for (const std::string& path : {bad, scratch + "/missing.bmp"}) {
        IDirect3DTexture9* t = reinterpret_cast<IDirect3DTexture9*>(uintptr_t{1});
        EXPECT_NE(D3DXCreateTextureFromFileExA(device, path.c_str(), 0, 0, 0, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, 3,
                                               3, 0xFFFF00FF, nullptr, nullptr, &t),
                  D3D_OK);
        EXPECT_EQ(t, nullptr);
    }
}

// The game makes and releases a vertex buffer for each sprite every frame: each new one,
// short or long, starts all zero whatever the one before it held, at its own length.
TEST_F(Device, EveryNewVertexBufferStartsZeroedAtItsOwnLength) {
    // 112 comes back after 4096 so that a size already used must start zeroed again after being
    // filled with 0xAB.
    for (const UINT length : {112u, 112u, 16u, 4096u, 112u, 129u}) {
        SCOPED_TRACE(length);
        IDirect3DVertexBuffer9* vb = nullptr;
        ASSERT_EQ(device->CreateVertexBuffer(length, 0, 0, D3DPOOL_DEFAULT, &vb, nullptr), D3D_OK);
        void* data = nullptr;
        // Locking past the end is refused; a size of 0 locks the whole buffer.
        EXPECT_EQ(vb->Lock(0, length + 1, &data, 0), D3DERR_INVALIDCALL);
        ASSERT_EQ(vb->Lock(0, 0, &data, 0), D3D_OK);
        auto* bytes = static_cast<uint8_t*>(data);
        EXPECT_TRUE(std::all_of(bytes, bytes + length, [](uint8_t b) { return b == 0; }));
        std::memset(bytes, 0xAB, length);
        EXPECT_EQ(vb->Unlock(), D3D_OK);
        EXPECT_EQ(platform::d3d::VertexBuffer::Of(vb)->Bytes().size(), length);
        // The pointer Lock gave is the buffer's own storage, so writes through it are what the
        // buffer holds.
        EXPECT_EQ(platform::d3d::VertexBuffer::Of(vb)->Bytes().data(), bytes);
        vb->Release();
    }
}

// Textures from files answer alike, at the same sizes, on a device that draws and on one
// made when only results count (which reads no more of a picture than its size).
TEST_F(Device, WhenOnlyResultsCountTexturesFromFilesAnswerAsWhenDrawing) {
    // The picture is 5 × 3; cut drops its last 4 bytes, so its header is whole but its pixels are
    // short.
    const std::string picture = testbmp::Rgb24(5, 3, [](int x, int) -> uint32_t { return x ? 0x123456 : 0xFF00FF; });
    const std::string good = WriteFile("good.bmp", picture);
    const std::string cut = WriteFile("cut.bmp", picture.substr(0, picture.size() - 4));
    const std::string bad = WriteFile("bad.bmp", "BM not really a picture");
    struct Load {
        std::string path;
        UINT width, height;
    };
    // The default size is compared only between the two devices; the other cases also have their
    // drawing-device answer checked below.
    const std::vector<Load> loads = {{good, 0, 0},   {good, D3DX_DEFAULT, D3DX_DEFAULT},
                                     {good, 8, 2},   {good, 100000, 1},
                                     {cut, 0, 0},    {bad, 0, 0},
                                     {scratch + "/missing.bmp", 0, 0}};
    using Answer = std::tuple<HRESULT, int, int>;  // the result and the texture's size
    auto answers = [&](IDirect3DDevice9* dev) {
        std::vector<Answer> got;
        for (const Load& load : loads) {
            IDirect3DTexture9* t = nullptr;
            const HRESULT result =
                D3DXCreateTextureFromFileExA(dev, load.path.c_str(), load.width, load.height, 0, 0, D3DFMT_A8R8G8B8,
                                             D3DPOOL_MANAGED, 3, 3, 0xFFFF00FF, nullptr, nullptr, &t);
            const auto* texture = platform::d3d::Texture::Of(t);
            got.emplace_back(result, texture ? texture->Width() : -1, texture ? texture->Height() : -1);
            if (t) t->Release();
        }
        return got;
    };
    const std::vector<Answer> drawn = answers(device);
    EXPECT_EQ(drawn[0], Answer(D3D_OK, 5, 3));
    EXPECT_EQ(drawn[2], Answer(D3D_OK, 8, 2));
    // A requested width of 100000 comes back as 8192, the height kept at 1.
    EXPECT_EQ(drawn[3], Answer(D3D_OK, 8192, 1));
    // The cut file fails on the drawing device, so the results-only device must fail too even
    // though it reads only the size.
    EXPECT_NE(std::get<0>(drawn[4]), D3D_OK);

    // The flag is read when the device is made: it is switched off again right after, and the
    // device made under it still draws no pixels.
    platform::options::SetResultsOnly(true);
    const HWND other = OpenWindow(64, 64);
    StripDevice resultsOnly(other, 64, 64);
    platform::options::SetResultsOnly(false);
    ASSERT_EQ(resultsOnly.created, D3D_OK);
    ASSERT_FALSE(resultsOnly.Software()->DrawsPixels());
    EXPECT_EQ(answers(resultsOnly.device), drawn);
}

// The texture is released and nulled so TearDown does not release it again; the draw still
// succeeds because the device keeps its own hold on the bound texture and stream source.
TEST_F(Device, BoundObjectsOutliveTheirReleaseByTheGame) {
    UseTexel(0xFFFFFFFF);
    texture->Release();  // the device still holds it
    texture = nullptr;
    strip->vb->Release();  // likewise the stream source
    strip->vb = nullptr;
    EXPECT_EQ(device->DrawPrimitive(D3DPT_TRIANGLESTRIP, 0, 2), D3D_OK);
}

// The same calls, valid and refused, on a device that draws and on one made when only
// results count: each answers them alike, and the second leaves its picture black while
// the window still shows each presented frame.
TEST_F(Device, WhenOnlyResultsCountEveryCallAnswersAsWhenDrawing) {
    // The answers, and the centre of the picture as the frame was presented.
    uint32_t centre = 0;
    // Collects every call's result in order, including the ones expected to fail, such as the
    // second BeginScene and EndScene, the skewed strip and text given as null, so that both
    // devices must agree on all of them.
    auto answers = [&](StripDevice& d, HWND window) {
        std::vector<HRESULT> got;
        IDirect3DDevice9* dev = d.device;
        auto* white = new platform::d3d::Texture(Surface(1, 1, 0xFFFFFFFF));
        dev->SetTexture(0, white);
        d.UseSpriteStates(80);
        const D3DRECT part{2, 2, 9, 9};
        got.push_back(dev->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFF204060, 1.0f, 0));
        got.push_back(dev->Clear(1, &part, D3DCLEAR_TARGET, 0xFF00FF00, 1.0f, 0));
        got.push_back(dev->Clear(1, nullptr, D3DCLEAR_TARGET, 0xFF00FF00, 1.0f, 0));
        got.push_back(dev->BeginScene());
        got.push_back(dev->BeginScene());
        got.push_back(d.Rect(white, 0, 0, 8, 8));
        got.push_back(d.Rect(white, 8, 0, 0, 8));  // the other way round: culled
        const V skewed[4] = {{0, 0, 0, 1, 0xFFFFFFFF, 0, 0}, {8, 1, 0, 1, 0xFFFFFFFF, 1, 0},
                             {0, 8, 0, 1, 0xFFFFFFFF, 0, 1}, {8, 8, 0, 1, 0xFFFFFFFF, 1, 1}};
        got.push_back(d.Draw(skewed));
        got.push_back(dev->DrawPrimitive(D3DPT_TRIANGLESTRIP, 1, 2));
        ID3DXFont* font = nullptr;
        got.push_back(D3DXCreateFontA(dev, 12, 6, 400, 0, FALSE, 0, 0, 0, 0, "", &font));
        RECT rect{0, 0, 64, 20};
        got.push_back(font->DrawTextA(nullptr, "Ab", -1, &rect, DT_SINGLELINE, 0xFFFFFFFF));
        got.push_back(font->DrawTextA(nullptr, nullptr, -1, &rect, DT_SINGLELINE, 0xFFFFFFFF));
        font->Release();
        got.push_back(dev->EndScene());
        got.push_back(dev->EndScene());
        // The centre is read before Present, so it shows what this device drew itself.
        centre = d.Software()->BackBuffer().At(4, 4) & 0xFFFFFF;
        const RECT source{0, 0, 8, 8};
        got.push_back(dev->Present(&source, nullptr, nullptr, nullptr));
        const uint64_t shownBefore = platform::headless::ShownCount(window);
        for (int i = 0; i < 3; ++i) got.push_back(dev->Present(nullptr, nullptr, nullptr, nullptr));
        // The number of frames the window showed for the three Presents is added to the list, so
        // both devices must show the same count.
        got.push_back(static_cast<HRESULT>(platform::headless::ShownCount(window) - shownBefore));
        dev->SetTexture(0, nullptr);
        white->Release();
        return got;
    };
    const std::vector<HRESULT> drawn = answers(*strip, wnd);
    EXPECT_EQ(centre, 0xFFFFFFu) << "the drawing device drew";

    platform::options::SetResultsOnly(true);
    const HWND other = OpenWindow(64, 64);
    StripDevice resultsOnly(other, 64, 64);
    platform::options::SetResultsOnly(false);
    ASSERT_EQ(resultsOnly.created, D3D_OK);
    EXPECT_FALSE(resultsOnly.Software()->DrawsPixels());
    EXPECT_EQ(answers(resultsOnly, other), drawn);
    // The results-only device drew neither the white rectangle nor the clear colour.
    EXPECT_EQ(centre, 0u);
    const Surface& picture = resultsOnly.Software()->BackBuffer();
    // The whole back buffer stays opaque black, although the clears and draws all answered as on
    // the drawing device.
    EXPECT_TRUE(std::all_of(picture.pixels.begin(), picture.pixels.end(), [](uint32_t p) { return p == 0xFF000000u; }));
}

}  // namespace
