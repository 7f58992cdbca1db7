// The palette fire: surface sizes, the particle brush at the borders, its strength and
// saturation, the palette, spawning, and the part of the surface DrawImage shows.
#include <gtest/gtest.h>

#include <memory>

#include "front_support.h"
#include "frontend/create_fire.h"

namespace {

class Fire : public FrontTest {
protected:
    uint8_t At(int x, int y) const { return fire->bits[static_cast<size_t>(fire->height - 1 - y) * fire->width + x]; }
    int Lit() const {
        int n = 0;
        for (int i = 0; i < fire->width * fire->height; ++i) n += fire->bits[i] != 0;
        return n;
    }
    int Alive() const {
        int n = 0;
        for (const auto& p : fire->particles) n += p.life != 0;
        return n;
    }
    std::unique_ptr<CCreateFire> fire = std::make_unique<CCreateFire>();
};

TEST_F(Fire, SurfaceSizesRoundUpToMultiplesOfFour) {
    EXPECT_EQ(fire->bits, nullptr);
    ASSERT_TRUE(fire->InitScreen(641, 481));
    EXPECT_EQ(fire->width, 644);
    EXPECT_EQ(fire->height, 484);
    EXPECT_EQ(fire->centerX, 322);
    EXPECT_EQ(fire->centerY, 484);
    ASSERT_NE(fire->bits, nullptr);
    // A second InitScreen replaces the surface.
    ASSERT_TRUE(fire->InitScreen(640, 480));
    EXPECT_EQ(fire->width, 640);
    EXPECT_EQ(fire->centerX, 320);
    EXPECT_FALSE(fire->InitScreen(0, 0));
    EXPECT_EQ(fire->bits, nullptr);
    fire->MoveFire(0, 40, false, 0.0);  // no surface: nothing happens
    fire->DrawParticle(100, 100, 71);
}

TEST_F(Fire, DrawParticleSkipsABrushThatTouchesTheBorder) {
    ASSERT_TRUE(fire->InitScreen(64, 64));
    struct Case {
        int x, y;
        bool drawn;
    };
    for (const Case& c : {Case{5, 30, false}, Case{6, 30, true}, Case{57, 30, true}, Case{58, 30, false},
                          Case{30, 5, false}, Case{30, 6, true}, Case{30, 57, true}, Case{30, 58, false}}) {
        fire->ClearScreen();
        fire->DrawParticle(c.x, c.y, 71);
        EXPECT_EQ(Lit() > 0, c.drawn) << c.x << "," << c.y;
    }
    fire->ClearScreen();
    fire->DrawParticle(6, 30, 71);
    EXPECT_EQ(At(0, 30), 35 * 4 / 10);  // the box starts at column 0 (weight 4)
    EXPECT_EQ(At(0, 24), 0);            // its top-left corner has weight 0
}

TEST_F(Fire, StrengthIsHalfTheColAndTheCentreTakesNineTenths) {
    ASSERT_TRUE(fire->InitScreen(64, 64));
    fire->DrawParticle(30, 30, 71);
    EXPECT_EQ(At(30, 30), 31);  // strength 35, weight 9
    EXPECT_EQ(At(24, 24), 0);
    EXPECT_EQ(At(27, 24), 35 * 4 / 10);
    EXPECT_EQ(At(30, 25), 35 * 5 / 10);
    fire->ClearScreen();
    fire->DrawParticle(30, 30, 1);
    EXPECT_EQ(Lit(), 0);  // strength 0
    for (int i = 0; i < 20; ++i) fire->DrawParticle(30, 30, 71);
    EXPECT_EQ(At(30, 30), 255);  // saturates, never wraps
    EXPECT_EQ(At(24, 27), 255);
}

TEST_F(Fire, PaletteEntries) {
    struct Case {
        int32_t num, r, g, b;
    };
    for (const Case& c : {Case{0, 0, 0, 0}, Case{15, 0, 0, 0}, Case{16, 1, 0, 0}, Case{84, 62, 1, 0},
                          Case{131, 164, 32, 1}, Case{167, 255, 191, 15}, Case{181, 255, 255, 47},
                          Case{212, 255, 255, 247}, Case{213, 255, 255, 255}, Case{255, 255, 255, 255}}) {
        int32_t r = -1, g = -1, b = -1;
        EXPECT_TRUE(fire->GetFirePal(c.num, &r, &g, &b));
        EXPECT_EQ(r, c.r) << c.num;
        EXPECT_EQ(g, c.g) << c.num;
        EXPECT_EQ(b, c.b) << c.num;
    }
    int32_t r = -1;
    EXPECT_FALSE(fire->GetFirePal(256, &r, &r, &r));
    EXPECT_FALSE(fire->GetFirePal(-1, &r, &r, &r));
    EXPECT_EQ(r, -1);
    EXPECT_TRUE(fire->GetFirePal(100, nullptr, &r, nullptr));
    EXPECT_EQ(r, FirePal[100].g);
    for (int i = 1; i < 256; ++i) {
        EXPECT_GE(FirePal[i].r, FirePal[i - 1].r);
        EXPECT_GE(FirePal[i].g, FirePal[i - 1].g);
        EXPECT_GE(FirePal[i].b, FirePal[i - 1].b);
    }
}

TEST_F(Fire, PtCouLimitsTheSpawnsOfEachSubStep) {
    ASSERT_TRUE(fire->InitScreen(640, 480));
    fire->MoveFire(5, 40, false, 0.0);
    // 5 spawns in each of the 41 sub-steps; of the first sub-steps' particles those with
    // the shortest lives (40 or 41 moves) are already gone.
    EXPECT_LE(Alive(), 41 * 5);
    EXPECT_GE(Alive(), 41 * 5 - 15);
    for (const auto& p : fire->particles) {
        if (p.life == 0) continue;
        EXPECT_GE(p.vy, 32);
        EXPECT_LE(p.vy, 63);
        EXPECT_GE(p.vx, -31);
        EXPECT_LE(p.vx, 32);
        EXPECT_LE(p.y, 520.0f);  // the newest still at their start point
    }
    // 0 (or less) spawns into every free slot: only particles that died in the last
    // sub-step are free at the end of a frame.
    fire = std::make_unique<CCreateFire>();
    ASSERT_TRUE(fire->InitScreen(640, 480));
    fire->MoveFire(0, 40, false, 0.0);
    EXPECT_GT(Alive(), 950);
    fire->MoveFire(-3, 40, false, 0.0);
    EXPECT_GT(Alive(), 950);
    // The flames stay in the lower part: particles rise at most about 130 pixels.
    int topmost = fire->height;
    for (int y = 0; y < fire->height && topmost == fire->height; ++y) {
        for (int x = 0; x < fire->width; ++x) {
            if (At(x, y) != 0) {
                topmost = y;
                break;
            }
        }
    }
    EXPECT_GT(topmost, 300);
    EXPECT_LT(topmost, 470);
}

TEST_F(Fire, DrawImageShowsTheFixedPartAndRespectsItsLimits) {
    SetUpRecord();
    ASSERT_TRUE(fire->InitScreen(640, 480));
    std::fill(fire->bits, fire->bits + 640 * 480, 255);  // white
    fire->DrawImage(gameWnd.memDC, 0, 0, 640, 450, 640, 0);
    fire->DrawImage(gameWnd.memDC, 0, 0, 640, 450, 0, 480);
    EXPECT_EQ(Picture().At(320, 100), 0u);  // sx or sy beyond the surface: nothing
    fire->DrawImage(gameWnd.memDC, 0, 0, 640, 450, 0, 0);
    Surface s = Picture();
    EXPECT_EQ(s.At(0, 0), 0xFFFFFFu);
    EXPECT_EQ(s.At(639, 369), 0xFFFFFFu);
    EXPECT_EQ(s.At(320, 370), 0u);  // rows from 370 on lie outside the shifted copy
    // The copy takes surface columns 20 to 619 and rows 60 to 467 and moves them up 80
    // rows, stretched by 450 / 408: a mark at surface row 59 is not shown; one at
    // (320, 200) lands on rows 74 and 75 of column 320.
    std::fill(fire->bits, fire->bits + 640 * 480, 0);
    fire->bits[static_cast<size_t>(479 - 59) * 640 + 320] = 255;
    fire->bits[static_cast<size_t>(479 - 200) * 640 + 320] = 255;
    fire->DrawImage(gameWnd.memDC, 0, 0, 640, 450, 0, 0);
    s = Picture();
    int white = 0;
    for (uint32_t p : s.pixels) white += p == 0xFFFFFFu;
    EXPECT_EQ(white, 2);
    EXPECT_EQ(s.At(320, 74), 0xFFFFFFu);
    EXPECT_EQ(s.At(320, 75), 0xFFFFFFu);
}

}  // namespace
