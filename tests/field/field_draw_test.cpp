// Drawing of blocks, enemies and the thrower, read back as headless pixels from the
// software device of a real (headless) frame.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "field/block.h"
#include "field/enemy.h"
#include "field/map.h"
#include "field/throw.h"
#include "frame/dx_frame.h"
#include "platform/d3d/software_device.h"
#include "support/bmp_builder.h"
#include "support/headless_fixture.h"

namespace {

// Quadrant q (0 top left, 1 top right, 2 bottom left, 3 bottom right) of texture n.
uint32_t Quadrant(int n, int q) { return 0xFF000000u | (static_cast<uint32_t>(n * 12) << 16) | (static_cast<uint32_t>(40 + q * 50) << 8) | 0x20u; }
// Quarter p of the thrower's picture.
uint32_t Quarter(int p) { return 0xFF000000u | (static_cast<uint32_t>(200 + p * 10) << 16) | 0x1010u; }

class FieldDrawTest : public HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        frame = std::make_unique<zelk::DxFrame>();
        frame->control.width = 580;
        frame->control.height = 745;
        frame->CreateDxFrame();
        ASSERT_NE(frame->device, nullptr);
        // The game's 22 texture numbers; each a 2 x 2 picture of four colours.
        for (int n = 0; n < 22; ++n) {
            Surface s(2, 2);
            for (int q = 0; q < 4; ++q) s.pixels[static_cast<size_t>(q)] = Quadrant(n, q);
            zelk::pTexture.push_back(new platform::d3d::Texture(std::move(s)));
        }
        MapClear();
    }
    void TearDown() override {
        for (IDirect3DTexture9*& t : zelk::pTexture)
            if (t) t->Release();
        zelk::pTexture.clear();
        frame.reset();
        MapClear();
        HeadlessTest::TearDown();
    }
    IDirect3DDevice9* Dev() { return frame->device; }
    const Surface& Drawn() { return platform::d3d::SoftwareDevice::Of(Dev())->BackBuffer(); }
    void Begin() {
        Dev()->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF000000u, 1.0f, 0);
        Dev()->BeginScene();
    }
    void Finish() { Dev()->EndScene(); }
    uint32_t Px(int x, int y) { return Drawn().At(x, y) & 0x00FFFFFFu; }
    static uint32_t Rgb(uint32_t argb) { return argb & 0x00FFFFFFu; }

    // The rectangle (x0, y0, w, h) shows texture n's 2 x 2 picture stretched over it and
    // nothing is drawn just outside it (on the left only when checkLeft).
    void ExpectStretched(int x0, int y0, int w, int h, int n, bool checkLeft = true) {
        const int x1 = x0 + w - 1, y1 = y0 + h - 1;
        const int xm = x0 + w / 2, ym = y0 + h / 2;
        EXPECT_EQ(Px(x0, y0), Rgb(Quadrant(n, 0)));
        EXPECT_EQ(Px(xm - 1, ym - 1), Rgb(Quadrant(n, 0)));
        EXPECT_EQ(Px(xm, y0), Rgb(Quadrant(n, 1)));
        EXPECT_EQ(Px(x1, y0), Rgb(Quadrant(n, 1)));
        EXPECT_EQ(Px(x0, ym), Rgb(Quadrant(n, 2)));
        EXPECT_EQ(Px(x0, y1), Rgb(Quadrant(n, 2)));
        EXPECT_EQ(Px(xm, ym), Rgb(Quadrant(n, 3)));
        EXPECT_EQ(Px(x1, y1), Rgb(Quadrant(n, 3)));
        if (checkLeft && x0 > 0) {
            EXPECT_EQ(Px(x0 - 1, ym), 0u);
        }
        if (y0 > 0) {
            EXPECT_EQ(Px(xm, y0 - 1), 0u);
        }
        if (x1 + 1 < Drawn().width) {
            EXPECT_EQ(Px(x1 + 1, ym), 0u);
        }
        if (y1 + 1 < Drawn().height) {
            EXPECT_EQ(Px(xm, y1 + 1), 0u);
        }
    }

    std::unique_ptr<zelk::DxFrame> frame;
};

}  // namespace

TEST_F(FieldDrawTest, ABlockIsStretchedOverItsFullSizeWithItsKindsTexture) {
    struct Case {
        int32_t kind, column;
    };
    for (const Case& c : {Case{1, 4}, Case{3, 2}, Case{4, 9}, Case{6, 0}}) {
        MapClear();
        BLOCK b = B_Creat(c.column, c.kind);
        for (int f = 0; f < 12; ++f) b.BlockMove();  // y 153
        ASSERT_EQ(b.y, 153.0f);
        Begin();
        b.Draw(Dev());
        Finish();
        EXPECT_EQ(b.vertexBuffer, nullptr) << c.kind;
        SCOPED_TRACE(c.kind);
        ExpectStretched(63 + 32 * c.column, 153, BlockWidth(c.kind), BlockHeight(c.kind), c.kind + 13);
    }
}

TEST_F(FieldDrawTest, AnEnemyIsDrawnWithItsCurrentTextureNumber) {
    Enemy e = E_Creat();
    Begin();
    e.Draw(Dev());
    Finish();
    EXPECT_EQ(e.vertexBuffer, nullptr);
    ExpectStretched(63, 713, 32, 32, 4);

    for (int i = 0; i < 20; ++i) e.EnemyMove();  // walking right: picture 5, x 83
    e.code = 6;                                   // flipped by the rules step
    Begin();
    e.Draw(Dev());
    Finish();
    ExpectStretched(83, 713, 32, 32, 6);
    EXPECT_EQ(Px(63, 713), 0u);

    e.state = 5;
    e.code = 12;
    e.EnemyMove();  // 13, the last dying picture
    Begin();
    e.Draw(Dev());
    Finish();
    ExpectStretched(83, 713, 32, 32, 13);
}

TEST_F(FieldDrawTest, TheThrowerShowsPosePFromQuarterPOfItsPicture) {
    Throw t(Dev());
    EXPECT_EQ(t.device, Dev());
    // The figure's picture: four 32 x 32 quarters side by side.
    Surface hito(128, 32);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 128; ++x) hito.pixels[static_cast<size_t>(y * 128 + x)] = Quarter(x / 32);
    if (t.texture) t.texture->Release();
    t.texture = new platform::d3d::Texture(std::move(hito));
    t.nextKind = 3;
    t.nextBlock = Creat(415, 42, 32, 32, 0.0f, 0.0f, 3);
    t.nextBlock.width = 96;

    for (int32_t p = 0; p < 4; ++p) {
        t.pose = p;
        Begin();
        t.Draw();
        Finish();
        SCOPED_TRACE(p);
        EXPECT_EQ(t.figure.tu, 0.25f * static_cast<float>(p));
        for (int y = 42; y < 74; ++y)
            for (int x = 383; x < 415; ++x) ASSERT_EQ(Px(x, y), Rgb(Quarter(p))) << x << "," << y;
        EXPECT_EQ(Px(382, 50), 0u);
        EXPECT_EQ(t.figure.vertexBuffer, nullptr);
        EXPECT_EQ(t.nextBlock.vertexBuffer, nullptr);
        // The next block beside it, with its kind's texture over its whole size.
        ExpectStretched(415, 42, 96, 32, 16, /*checkLeft=*/false);
    }
}

// The constructor loads "gra/hito.bmp" from the working directory into its own member
// (not the texture list), magenta transparent: here quarter 2 is magenta, so pose 2
// shows nothing of the figure.
TEST_F(FieldDrawTest, TheThrowerLoadsItsPictureFromGraHitoBmp) {
    WriteFile("gra/hito.bmp", testbmp::Rgb24(128, 32, [](int x, int) { return x / 32 == 2 ? 0xFF00FFu : Quarter(x / 32) & 0xFFFFFFu; }));
    const std::filesystem::path before = std::filesystem::current_path();
    std::filesystem::current_path(scratch);
    auto t = std::make_unique<Throw>(Dev());
    std::filesystem::current_path(before);
    ASSERT_NE(t->texture, nullptr);
    EXPECT_EQ(zelk::pTexture.size(), 22u);
    for (int32_t p = 0; p < 4; ++p) {
        t->pose = p;
        Begin();
        t->Draw();
        Finish();
        SCOPED_TRACE(p);
        const uint32_t want = p == 2 ? 0u : Rgb(Quarter(p));
        EXPECT_EQ(Px(383, 42), want);
        EXPECT_EQ(Px(398, 57), want);
        EXPECT_EQ(Px(414, 73), want);
    }
    t.reset();  // releases its texture; the list is untouched
    EXPECT_EQ(zelk::pTexture.size(), 22u);
}
