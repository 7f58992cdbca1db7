// The opening's pictures, frame by frame, against a small model of its timeline: every
// picture of the pack is coded (its number in red, its source column and row in green
// and blue), so each pixel of the off-screen picture tells which picture stands there
// and which of its pixels. The model places, slides, fades and pulses the same coded
// pictures on a canvas of sample points, and each frame the opening draws must match it
// everywhere but under the two debug text lines. At render scale 2, with a pack of 1×
// pictures only, each sample point's k × k device pixels must match it, and the
// debug texts a held scene keeps are k times as large at k times their place.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "content/asset_files.h"
#include "front_support.h"
#include "frontend/opening.h"
#include "platform/core/clock.h"
#include "platform/core/crt.h"
#include "platform/core/options.h"
#include "platform/core/threads.h"
#include "platform/gdi/gdi.h"
#include "platform/image/scale.h"
#include "platform/text/drawn_text.h"

namespace {

// Pictures by their place in the asset list.
enum Pic { kHaikei, kMattari, kHime, kTeki, kBiribiri, kLogo, kMup1, kMup2, kMup3, kTup1, kTup2, kTup3,
           kMrun, kTrun, kMoji, kKime1, kKime2, kKeri1, kKeri2, kKeikoku };

uint32_t Code(int picture, int x, int y) {
    return static_cast<uint32_t>(picture + 1) << 16 | static_cast<uint32_t>(x & 0xFF) << 8 |
           static_cast<uint32_t>(y & 0xFF);
}

int FileWidth(int picture) { return assets::kOpeningPictures[picture].width; }
int FileHeight(int picture) { return assets::kOpeningPictures[picture].height; }

// The off-screen picture at every kStep-th column and row, drawn the way the GDI copies
// draw: clipped to both pictures, constant alpha rounded to nearest.
class Canvas {
public:
    static constexpr int kWidth = 645, kHeight = 480, kStep = 3;

    Canvas() : pixels_((kWidth / kStep + 1) * (kHeight / kStep + 1), 0) {}

    uint32_t At(int x, int y) const { return pixels_[(y / kStep) * (kWidth / kStep + 1) + x / kStep]; }

    // A same-size copy of part of a picture; alpha < 0 copies opaquely.
    void Copy(int picture, int x, int y, int w, int h, int srcX, int srcY, int alpha) {
        for (int py = First(y); py < std::min(kHeight, y + h); py += kStep) {
            const int sy = srcY + py - y;
            if (sy < 0 || sy >= FileHeight(picture)) continue;
            for (int px = First(x); px < std::min(kWidth, x + w); px += kStep) {
                const int sx = srcX + px - x;
                if (sx < 0 || sx >= FileWidth(picture)) continue;
                uint32_t& d = Pixel(px, py);
                d = alpha < 0 ? Code(picture, sx, sy) : Blend(Code(picture, sx, sy), d, static_cast<uint32_t>(alpha));
            }
        }
    }
    // The black fill with the white pen's line along the top row and the left column.
    void BlackFill() {
        for (int py = 0; py < kHeight; py += kStep)
            for (int px = 0; px < kWidth; px += kStep) Pixel(px, py) = px == 0 || py == 0 ? 0xFFFFFFu : 0u;
    }

private:
    // The first sample point at or after v.
    static int First(int v) { return v <= 0 ? 0 : (v + kStep - 1) / kStep * kStep; }
    uint32_t& Pixel(int x, int y) { return pixels_[(y / kStep) * (kWidth / kStep + 1) + x / kStep]; }
    static uint32_t Blend(uint32_t s, uint32_t d, uint32_t a) {
        uint32_t out = 0;
        for (int shift : {16, 8, 0}) {
            const uint32_t c = (((s >> shift) & 0xFF) * a + ((d >> shift) & 0xFF) * (255 - a) + 127) / 255;
            out |= c << shift;
        }
        return out;
    }
    std::vector<uint32_t> pixels_;
};

// One picture's drawing state, as the opening keeps it.
struct Placed {
    int picture, x = 0, y = 0, srcX = 0, srcY = 0, w, h;
    explicit Placed(int p) : picture(p), w(FileWidth(p)), h(FileHeight(p)) {}
};

// The opening's timeline, written down from the scene table: what each frame moves and
// draws, in order. Step() runs one frame of the thread's loop.
class TimelineModel {
public:
    explicit TimelineModel(uint32_t seed) : rand_(seed) {
        h2.x = W;
        mattari.w /= 2;
        mattari.y = 100;
        mrun.w = 300;
        mrun.x = -300;
        mrun.y = 200;
        trun.w = 300;
        trun.x = -300;
        keri2.w = 300;
        keikoku.y = 420;
    }

    // Draws the frame whose number the record will show next; returns that number.
    int Step(Canvas& c) {
        const int f = frame_;
        auto in = [f](int from, int to) { return f >= from && f < to; };
        auto move = [this] {
            h1.x += step1;
            h2.x += step2;
        };
        auto steps = [this](int s) { step1 = step2 = s; };
        auto bob = [this, f] {
            if (f % 10 == 0) mrun.y = 200 + static_cast<int>(Rand() % 7) - 3;
        };
        auto run = [&](const Placed& runner) {
            Opaque(c, h1);
            Opaque(c, h2);
            Keyed(c, runner);
            Keyed(c, moji);
        };
        auto closeUp = [&](int first, int picture, int step) {
            if (f == first) fade = 0;
            fade -= step;
            c.BlackFill();
            Placed p(picture);
            c.Copy(picture, 0, 0, p.w, p.h, 0, 0, (255 + fade) & 0xFF);
        };

        if (in(0, 50)) {
            if (f == 0) Set(mattari, 100, 100, 0, 0), h1.x = 0;
            Opaque(c, h1);
            Keyed(c, mattari);
        }
        if (in(50, 80)) {
            if (f == 50) mattari.srcX = mattari.w, Set(moji, 300, 50, 0, 0), moji.h = 60;
            Opaque(c, h1);
            Keyed(c, mattari);
            Keyed(c, moji);
        }
        if (in(80, 200)) {
            if (f == 80) h1.x = 0, h2.x = W, steps(-100);
            move();
            Opaque(c, h1);
            Opaque(c, h2);
            Keyed(c, moji);
        }
        if (in(165, 250)) fade -= 3;
        if (in(200, 250)) {
            step1 += 2;
            step2 = step1;
            move();
            c.BlackFill();
            WrapLeftwards();
            c.Copy(kHaikei, h2.x, h2.y, h2.w, h2.h, 0, 0, (255 + fade) & 0xFF);
            c.Copy(kHaikei, h1.x, h1.y, h1.w, h1.h, 0, 0, (255 + fade) & 0xFF);
        }
        if (in(250, 380)) {
            if (f == 250) h1.x = 0, h2.x = W, hime.x = 0, hime.y = 80, fade = 0;
            Opaque(c, h1);
            Keyed(c, hime);
        }
        if (in(380, 420)) {
            if (f == 380) moji.srcY = 60, mattari.x = 50, mattari.srcX = 0;
            mattari.y -= 10;
            Opaque(c, h1);
            Keyed(c, mattari);
            Keyed(c, moji);
        }
        if (in(420, 1230)) {
            if (f == 420) steps(-50), mrun.x = -300;
            move();
            mrun.x += 1;
            bob();
            if (f == 520) moji.srcY = 120;
            run(mrun);
        }
        if (in(1230, 1250)) mrun.x = -300, closeUp(1230, kMup1, 12);
        if (in(1250, 1270)) closeUp(1250, kMup2, 12);
        if (in(1270, 1310)) closeUp(1270, kMup3, 6);
        if (in(1310, 1380)) {
            if (f == 1310) h1.x = 0, h2.x = W, moji.srcY = 180;
            Opaque(c, h1);
            Keyed(c, hime);
            Keyed(c, moji);
        }
        if (in(1380, 1400)) mrun.x = -300, closeUp(1380, kTup1, 12);
        if (in(1400, 1420)) closeUp(1400, kTup2, 12);
        if (in(1420, 1450)) closeUp(1420, kTup3, 8);
        if (in(1450, 1535)) {
            if (f == 1450) teki.x = 350, teki.y = 200, moji.srcY = 240;
            Opaque(c, h1);
            Keyed(c, teki);
            Keyed(c, moji);
        }
        if (in(1535, 1685)) {
            if (f == 1535) steps(50), trun.x = 350, trun.y = 200, moji.srcY = 300;
            move();
            trun.x -= 1;
            run(trun);
        }
        if (in(1685, 1845)) {
            if (f == 1685) steps(-50), mrun.x = 30, moji.srcY = 120;
            move();
            mrun.x += 1;
            bob();
            run(mrun);
        }
        if (in(1845, 2015)) {
            if (f == 1845) steps(50), moji.srcY = 360;
            move();
            trun.x -= 1;
            run(trun);
        }
        if (in(2015, 2175)) {
            if (f == 2015) steps(-50), moji.srcY = 420;
            move();
            mrun.x += 1;
            bob();
            run(mrun);
        }
        if (in(2175, 2210)) {
            if (f == 2175) {
                Set(biribiri, 0, 50, 0, 0);
                biribiri.w = 640;
                kime1.x = -640, kime1.y = 0, kime2.x = 640, kime2.y = 240;
            }
            kime1.x += 30;
            kime2.x -= 30;
            if (f % 2 == 0) biribiri.srcX = 640 - biribiri.srcX;
            c.BlackFill();
            Keyed(c, kime1);
            Keyed(c, kime2);
            Keyed(c, biribiri);
        }
        if (in(2210, 2240)) {
            if (f == 2210) h2.x = 0, keri1.x = -275, keri1.y = 200, keri2.x = 665, keri2.y = 200;
            keri1.x += 18;
            keri2.x -= 18;
            Opaque(c, h2);
            Keyed(c, keri1);
            Keyed(c, keri2);
        }
        if (f == 2270) {
            h2.x = 0;
            keri1.y = keri2.y = 200;
            Opaque(c, h2);
            Keyed(c, keri1);
            Keyed(c, keri2);
            logo.x = (640 - logo.w) / 2;
            logo.y = 50;
            Keyed(c, logo);
        }

        // The notice pulses on every frame, 3 a frame between 1 and 255.
        pulse += pulseDown ? -3 : 3;
        if (pulse >= 255) pulse = 255, pulseDown = true;
        if (pulse <= 1) pulse = 1, pulseDown = false;
        c.Copy(kKeikoku, keikoku.x, keikoku.y, keikoku.w, keikoku.h, 0, 0, pulse - 1);

        if (step1 < 0) WrapLeftwards();
        if (step1 > 0) {
            if (h1.x >= W) h1.x = h2.x - W;
            if (h2.x >= W) h2.x = h1.x - W;
        }

        frame_ = f == 2940 ? 0 : f + 1;
        if (frame_ % 6 == 0) part_ = (part_ + 1) % 6;
        mrun.srcX = trun.srcX = part_ * 300;
        return f;
    }

private:
    static void Set(Placed& p, int x, int y, int srcX, int srcY) {
        p.x = x;
        p.y = y;
        p.srcX = srcX;
        p.srcY = srcY;
    }
    static void Opaque(Canvas& c, const Placed& p) { c.Copy(p.picture, p.x, 0, p.w, p.h, 0, 0, -1); }
    static void Keyed(Canvas& c, const Placed& p) { c.Copy(p.picture, p.x, p.y, p.w, p.h, p.srcX, p.srcY, -1); }
    void WrapLeftwards() {
        if (h1.x < -W) h1.x = h2.x + W;
        if (h2.x < -W) h2.x = h1.x + W;
    }
    // The classic runtime's rand, as seeded by the thread.
    uint32_t Rand() {
        rand_ = rand_ * 214013u + 2531011u;
        return (rand_ >> 16) & 0x7FFF;
    }

    const int W = FileWidth(kHaikei);
    Placed h1{kHaikei}, h2{kHaikei}, mattari{kMattari}, hime{kHime}, teki{kTeki}, biribiri{kBiribiri}, logo{kLogo},
        mrun{kMrun}, trun{kTrun}, moji{kMoji}, kime1{kKime1}, kime2{kKime2}, keri1{kKeri1}, keri2{kKeri2},
        keikoku{kKeikoku};
    int step1 = -100, step2 = -100;
    int fade = 255, pulse = 255;
    bool pulseDown = true;
    int part_ = 0;
    int frame_ = 0;
    uint32_t rand_;
};

// The scenes' first frames.
constexpr int kSceneStarts[] = {50, 80, 165, 200, 250, 380, 420, 520, 1230, 1250, 1270, 1310, 1380, 1400, 1420,
                                1450, 1535, 1685, 1845, 2015, 2175, 2210, 2240, 2270, 2271};

class OpeningPictures : public FrontTest {
protected:
    void SetUp() override {
        FrontTest::SetUp();
        platform::options::SetRenderScale(Scale());
        for (int p = 0; p < static_cast<int>(assets::kOpeningPictures.size()); ++p)
            WritePicture(assets::kOpeningPictures[p].path, FileWidth(p), FileHeight(p),
                         [p](int x, int y) { return Code(p, x, y); });
        EnterScratch();
        SetUpRecord();
    }
    void TearDown() override {
        StopOpening();
        FrontTest::TearDown();
    }
    void StopOpening() {
        if (!thread) return;
        gameWnd.phase = 1;
        DWORD code = STILL_ACTIVE;
        while (GetExitCodeThread(thread, &code) && code == STILL_ACTIVE) Sleep(1);
        CloseHandle(thread);
        thread = nullptr;
    }
    virtual int Scale() const { return 1; }
    // Whether a frame seen is compared with the model.
    virtual bool Checked(int) const { return true; }

    // Runs the opening for the given passes of its story and checks the frames seen
    // against the model; returns how many frames differed, and the frame numbers
    // checked in each pass. Each picture checked is shown to `look` too.
    int BadFrames(int passes, std::vector<std::set<int>>* seen,
                  const std::function<void(int frame, const Surface&)>& look = {}) {
        const int k = Scale();
        TimelineModel model(static_cast<uint32_t>(crt::time(nullptr)));
        thread = CreateThread(nullptr, 0, Op, &gameWnd, 0, nullptr);
        Canvas canvas;
        seen->assign(static_cast<size_t>(passes), {});
        int pass = 0, badFrames = 0;
        int32_t last = 0;
        for (;;) {
            while (gameWnd.frame == last) Sleep(1);
            last = gameWnd.frame;
            // The opening has drawn the frame the record shows and sleeps before its texts.
            int drawn = -1, drawnPass = 0;
            while (drawn != last) {
                drawnPass = pass;
                drawn = model.Step(canvas);
                if (drawn == 2940) ++pass;
            }
            if (drawnPass == passes) break;
            if (!Checked(drawn)) continue;
            (*seen)[static_cast<size_t>(drawnPass)].insert(drawn);
            const Surface s = Picture();
            if (look) look(drawn, s);
            bool bad = false;
            for (int y = 0; y < 480 && !bad; y += Canvas::kStep) {
                for (int x = 0; x < 640 && !bad; x += Canvas::kStep) {
                    if (UnderText(x, y)) continue;
                    for (int i = 0; i < k * k && !bad; ++i) {
                        const uint32_t pixel = s.At(x * k + i % k, y * k + i / k);
                        if (pixel == canvas.At(x, y)) continue;
                        if (++badFrames <= 5)
                            ADD_FAILURE() << "pass " << pass + 1 << " frame " << drawn << " at (" << x << ", " << y
                                          << ") device pixel " << i << ": " << std::hex << pixel << " expected "
                                          << canvas.At(x, y);
                        bad = true;
                    }
                }
            }
        }
        return badFrames;
    }

    HANDLE thread = nullptr;

private:
    // Where the two debug lines are written; the scenes that hold their picture keep them.
    static bool UnderText(int x, int y) { return x >= 10 && x < 100 && y >= 10 && y < 40; }
};

// Two passes of the story (the second starts with other fade and pulse values): every
// frame seen matches the model at every sample point.
TEST_F(OpeningPictures, EveryFrameOfTwoPassesMatchesTheTimeline) {
    std::vector<std::set<int>> seen;
    EXPECT_EQ(BadFrames(2, &seen), 0);
    // Each scene's first frame and the one before it were checked in one of the passes.
    for (int first : kSceneStarts) {
        for (int f : {first - 1, first}) EXPECT_TRUE(seen[0].count(f) || seen[1].count(f)) << f;
    }
    EXPECT_TRUE(seen[1].count(0) || seen[1].count(1));
}

// At a render scale the larger pictures take longer to read, so every fifth frame is
// checked, and each scene's first frame and the one before it.
class OpeningPicturesAtScale : public OpeningPictures, public ::testing::WithParamInterface<int> {
protected:
    int Scale() const override { return GetParam(); }
    bool Checked(int frame) const override {
        return frame % 5 == 0 || std::any_of(std::begin(kSceneStarts), std::end(kSceneStarts),
                                             [frame](int first) { return frame == first || frame == first - 1; });
    }
};

// The rows and columns of the black ink within the debug lines' box (x 10 to 99, y 10
// to 39) of a picture at scale k, in device pixels.
struct Ink {
    int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;
};
Ink TextInk(const Surface& s, int k) {
    Ink ink;
    for (int y = 10 * k; y < 40 * k; ++y) {
        for (int x = 10 * k; x < 100 * k; ++x) {
            if (s.At(x, y) != 0) continue;
            ink.left = std::min(ink.left, x);
            ink.top = std::min(ink.top, y);
            ink.right = std::max(ink.right, x);
            ink.bottom = std::max(ink.bottom, y);
        }
    }
    return ink;
}

// One pass at the scale: every frame checked is the model's frame enlarged. The held
// scene from frame 2240 keeps the texts drawn since its last picture: their ink spans
// about k times what the same texts drawn at 1× span, from k times the place, and is
// no enlargement of the 1× ink.
TEST_P(OpeningPicturesAtScale, EveryFrameIsTheTimelineEnlargedWithTextsAtTheScale) {
    const int k = GetParam();
    std::mutex mutex;
    std::vector<std::pair<int, std::string>> texts;  // with the frame the record showed
    platform::SetDrawnTextObserver([&](std::string_view bytes) {
        std::lock_guard lock(mutex);
        texts.emplace_back(gameWnd.frame.load(), std::string(bytes));
    });
    Surface held;
    int heldFrame = -1;
    std::vector<std::set<int>> seen;
    EXPECT_EQ(BadFrames(1, &seen,
                        [&](int frame, const Surface& s) {
                            if (heldFrame < 0 && frame >= 2245 && frame < 2265) held = s, heldFrame = frame;
                        }),
              0);
    StopOpening();
    platform::SetDrawnTextObserver({});
    for (int first : kSceneStarts) EXPECT_TRUE(seen[0].count(first - 1) || seen[0].count(first)) << first;
    EXPECT_GT(seen[0].size(), 2940u / 5 * 9 / 10);

    // Frame 2239's picture was the last; the texts after it alternate between the lines.
    ASSERT_GE(heldFrame, 0);
    platform::options::SetRenderScale(1);
    SetUpRecord();
    SelectObject(gameWnd.memDC, GetStockObject(WHITE_BRUSH));
    Rectangle(gameWnd.memDC, 0, 0, 645, 480);
    int drawn = 0;
    for (const auto& [frame, text] : texts) {
        if (frame < 2239 || frame >= heldFrame) continue;
        TextOutA(gameWnd.memDC, 10, drawn++ % 2 == 0 ? 10 : 20, text.c_str(), static_cast<int>(text.size()));
    }
    ASSERT_GE(drawn, 2);
    const Surface one = Picture();
    const Ink a = TextInk(one, 1), b = TextInk(held, k);
    ASSERT_GE(a.right, a.left);
    EXPECT_NEAR(b.top, a.top * k, k);
    EXPECT_NEAR(b.left, a.left * k, k);
    EXPECT_NEAR(b.bottom + 1 - b.top, (a.bottom + 1 - a.top) * k, k + 1);
    EXPECT_NEAR(b.right + 1 - b.left, (a.right + 1 - a.left) * k, 2 * k);
    const Surface enlarged = platform::ScaleNearest(one, k);
    int differing = 0;
    for (int y = b.top; y <= b.bottom; ++y) {
        for (int x = b.left; x <= b.right; ++x) differing += (held.At(x, y) == 0) != (enlarged.At(x, y) == 0);
    }
    EXPECT_GT(differing, 0);
}

// Scale 2 only: the GDI tests check 2 and 3 call by call, and a pass of the opening at 3
// costs minutes under the sanitizers.
INSTANTIATE_TEST_SUITE_P(Scales, OpeningPicturesAtScale, ::testing::Values(2));

}  // namespace
