// The palette fire: surface sizes, the particle brush at the borders, its strength and
// saturation, the palette, spawning, the particles' motion against a model of the
// simulation's steps, and the part of the surface DrawImage shows.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "front_support.h"
#include "frontend/create_fire.h"
#include "platform/core/clock.h"
#include "platform/core/crt.h"
#include "platform/core/threads.h"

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

// The simulation written down from its rules, particle by particle, with its own copy
// of the classic runtime's rand: spawn into free slots, move on the ballistic path,
// count down, and the list of brushes each sub-step draws.
class FireModel {
public:
    using Particle = CCreateFire::PARTICLE;
    struct Brush {
        int32_t x, y, col;
    };

    FireModel(uint32_t seed, int32_t centerX) : state_(seed), centerX_(centerX) {}

    // One frame; returns the brushes in drawing order.
    std::vector<Brush> Frame(int32_t ptCou, int32_t ptLife, bool shrink, double wind) {
        std::vector<Brush> drawn;
        const double g = static_cast<double>(9.8f) * static_cast<double>(0.8f) / 2;
        for (int offset = -300; offset <= 300; offset += 15) {
            int32_t remaining = ptCou;
            for (Particle& p : slots) {
                if (p.life != 0) continue;
                p.life = ptLife + (Rand() & 31);
                p.vx = static_cast<float>(32 - (Rand() & 63));
                p.vy = static_cast<float>((Rand() & 31) + 32);
                p.startX = static_cast<float>(8 - (Rand() & 15) + offset);
                p.x = p.startX + static_cast<float>(centerX_);
                p.startY = p.y = 520.0f;
                p.time = 0.0f;
                p.scale = 1.0f;
                if (--remaining == 0) break;
            }
            for (Particle& p : slots) {
                if (p.life > 0) {
                    const double t = p.time;
                    p.x = static_cast<float>(centerX_ + (p.startX + t * p.vx) * p.scale);
                    p.startX += static_cast<float>(wind);
                    p.y = static_cast<float>(p.startY - (p.vy * t - g * t * t));
                    p.life -= 1;
                    p.time += 0.04f;
                    if (shrink && p.scale > 0) p.scale -= 0.015f;
                }
                if (p.life < 0) p.life = 0;
            }
            for (const Particle& p : slots) {
                if (p.life != 0) drawn.push_back({static_cast<int32_t>(p.x), static_cast<int32_t>(p.y), p.life});
            }
        }
        return drawn;
    }

    Particle slots[1000] = {};

private:
    int32_t Rand() {
        state_ = state_ * 214013u + 2531011u;
        return static_cast<int32_t>((state_ >> 16) & 0x7FFF);
    }
    uint32_t state_;
    int32_t centerX_;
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

// Frames from a known seed, for the title's settings and for others: every slot's
// particle and every byte of the surface as the model has them.
TEST_F(Fire, ParticlesMoveAsTheModelOfTheStepsSays) {
    struct Case {
        int32_t ptCou, ptLife;
        bool shrink;
        double wind;
        int frames;
    };
    for (const Case& c : {Case{0, 40, false, 0.0, 3}, Case{5, 40, true, 1.5, 4}, Case{1, 20, false, -0.75, 3},
                          Case{-2, 60, true, 0.0, 2}}) {
        SCOPED_TRACE(::testing::Message() << "PtCou " << c.ptCou << ", PtLife " << c.ptLife);
        fire = std::make_unique<CCreateFire>();
        ASSERT_TRUE(fire->InitScreen(640, 480));
        CCreateFire painter;
        ASSERT_TRUE(painter.InitScreen(640, 480));
        FireModel model(12345, fire->centerX);
        crt::srand(12345);
        for (int frame = 0; frame < c.frames; ++frame) {
            fire->MoveFire(c.ptCou, c.ptLife, c.shrink, c.wind);
            painter.ClearScreen();
            for (const FireModel::Brush& b : model.Frame(c.ptCou, c.ptLife, c.shrink, c.wind))
                painter.DrawParticle(b.x, b.y, b.col);
            int wrong = 0;
            for (int i = 0; i < 1000 && wrong < 3; ++i) {
                const auto& got = fire->particles[i];
                const auto& want = model.slots[i];
                const bool same = got.life == want.life && got.vx == want.vx && got.vy == want.vy &&
                                  got.startX == want.startX && got.startY == want.startY && got.x == want.x &&
                                  got.y == want.y && got.time == want.time && got.scale == want.scale;
                if (!same) {
                    ++wrong;
                    ADD_FAILURE() << "frame " << frame << " slot " << i << ": life " << got.life << "/" << want.life
                                  << " x " << got.x << "/" << want.x << " y " << got.y << "/" << want.y
                                  << " scale " << got.scale << "/" << want.scale;
                }
            }
            EXPECT_TRUE(std::equal(fire->bits, fire->bits + 640 * 480, painter.bits)) << "frame " << frame;
        }
    }
}

// On a new thread, whose rand starts from seed 1 (41, 18467, 6334, 26500, 19169,
// 15724, 11478, 29358), one frame spawning one particle a sub-step. Worked out by hand:
// slot 0 spawns at offset -300 with life 40 + 9, vx 32 - 35, vy 30 + 32, startX
// 8 - 4 - 300 = -296, and is moved in all 41 sub-steps, the last at t = 40 * 0.04 = 1.6:
// x = 320 + (-296 - 3 * 1.6) = 19.2, y = 520 - (62 * 1.6 - 3.92 * 1.6^2) = 430.8352.
// Slot 1 spawns at offset -285 with life 41, vx -12, vy 54, startX 8 - 14 - 285 = -291,
// moved 40 times, the last at t = 1.56: x = 10.28, y = 520 - (84.24 - 9.539712).
DWORD OneFrameOnANewThread(void* parameter) {
    static_cast<CCreateFire*>(parameter)->MoveFire(1, 40, false, 0.0);
    return 1;
}

TEST_F(Fire, OneFrameFromSeedOneWorkedOutByHand) {
    ASSERT_TRUE(fire->InitScreen(640, 480));
    HANDLE thread = CreateThread(nullptr, 0, OneFrameOnANewThread, fire.get(), 0, nullptr);
    DWORD code = STILL_ACTIVE;
    while (GetExitCodeThread(thread, &code) && code == STILL_ACTIVE) Sleep(1);
    CloseHandle(thread);
    const auto& p0 = fire->particles[0];
    EXPECT_EQ(p0.life, 49 - 41);
    EXPECT_EQ(p0.vx, -3.0f);
    EXPECT_EQ(p0.vy, 62.0f);
    EXPECT_NEAR(p0.startX, -296.0f, 1e-4);
    EXPECT_NEAR(p0.x, 19.2f, 1e-3);
    EXPECT_NEAR(p0.y, 430.8352f, 1e-3);
    EXPECT_NEAR(p0.time, 1.64f, 1e-4);
    const auto& p1 = fire->particles[1];
    EXPECT_EQ(p1.life, 41 - 40);
    EXPECT_EQ(p1.vx, -12.0f);
    EXPECT_EQ(p1.vy, 54.0f);
    EXPECT_NEAR(p1.x, 10.28f, 1e-3);
    EXPECT_NEAR(p1.y, 520.0f - (84.24f - 9.539712f), 1e-3);
    // One spawn per sub-step: 41 slots used, the 42nd still free.
    EXPECT_NE(fire->particles[40].time, 0.0f);
    EXPECT_EQ(fire->particles[41].life, 0);
    EXPECT_EQ(fire->particles[41].time, 0.0f);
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
