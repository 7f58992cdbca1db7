// What a window shows, over runs of the front end's paints, window DCs and play's frames
// at each render scale: after each show the shown picture is exactly the picture the
// same calls draw whole, every pixel that changed lies in a band the damage names (and
// for the front end's paints, every row the damage names changed), and a shown picture
// someone still holds never changes.
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <memory>
#include <string>
#include <utility>

#include "platform/backend/headless.h"
#include "platform/d3d/software_device.h"
#include "platform/d3d/texture.h"
#include "platform/core/options.h"
#include "platform/core/window.h"
#include "platform/present/shown_picture.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/gdi_internal.h"
#include "support/bmp_builder.h"
#include "support/headless_fixture.h"
#include "support/strip_device.h"

namespace {

constexpr int kWidth = 128, kHeight = 32;

struct Scene {
    const char* name;
    // One show per letter:
    // F  the front end's frame: a memory picture wider than the window redrawn and
    //    copied over all of the window in a paint
    // O  the same with a rectangle drawn into the window after the copy
    // T  a paint copying the memory picture again, unchanged
    // W  a rectangle drawn through a window DC
    // P  a frame of play from the device
    // S  the same frame of play again
    const char* steps;
};

class ShownPicture : public HeadlessTest, public ::testing::WithParamInterface<std::tuple<Scene, int>> {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        platform::options::SetRenderScale(std::get<1>(GetParam()));
        hwnd = OpenWindow(kWidth, kHeight);
        ASSERT_NE(hwnd, nullptr);
    }

    HDC Canvas(int w, int h) {
        HDC dc = CreateCompatibleDC(nullptr);
        SelectObject(dc, CreateCompatibleBitmap(dc, w, h));
        return dc;
    }
    HDC Picture(int w, int h, const std::function<uint32_t(int, int)>& colour) {
        const std::string file = WriteFile("picture.bmp", testbmp::Rgb24(w, h, colour));
        HDC dc = CreateCompatibleDC(nullptr);
        SelectObject(dc, reinterpret_cast<HBITMAP>(LoadImageA(nullptr, file.c_str(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE)));
        return dc;
    }
    static const std::vector<uint32_t>& Pixels(HDC dc) {
        platform::gdi::DcView view;
        EXPECT_TRUE(platform::gdi::ViewOf(dc, &view));
        return view.picture->pixels;
    }

    HWND hwnd = nullptr;
};

TEST_P(ShownPicture, IsWhatTheCallsDrewWithEveryChangeInTheDamage) {
    const Scene scene = std::get<0>(GetParam());
    HDC memory = Canvas(kWidth + 5, kHeight + 8);
    HDC mirror = Canvas(kWidth, kHeight);  // what the calls make of the window's own picture
    HDC stripes = Picture(kWidth + 5, kHeight + 8, [](int x, int y) { return static_cast<uint32_t>(y * 0x010203 + x); });
    HDC dots = Picture(16, 8, [](int x, int y) { return (x + y) % 2 ? 0x00FF00u : 0x0000FFu; });
    StripDevice play(hwnd, kWidth, kHeight);
    ASSERT_EQ(play.created, D3D_OK);
    IDirect3DTexture9* sprite = new platform::d3d::Texture(Surface(4, 4, 0xFFC08020u));
    std::deque<std::pair<std::shared_ptr<const Surface>, Surface>> held;
    std::shared_ptr<const Surface> before;
    Surface beforePixels;
    int frame = 0;

    auto drawMemory = [&] {
        BitBlt(memory, 0, 0, kWidth + 5, kHeight + 8, stripes, frame % 5, 0, SRCCOPY);
        TransparentBlt(memory, frame * 7 % 110, frame % 24, 16, 8, dots, 0, 0, 16, 8, RGB(0, 0, 255));
        SetBkMode(memory, TRANSPARENT);
        TextOutA(memory, 40, frame % 3 * 6, "ab", 2);
    };
    auto overdraw = [&](HDC dc) {
        SelectObject(dc, GetStockObject(WHITE_BRUSH));
        Rectangle(dc, frame % 50, 10, frame % 50 + 9, 17);
    };
    auto paint = [&](bool over) {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(hwnd, &ps);
        BitBlt(dc, 0, 0, kWidth, kHeight, memory, 0, 0, SRCCOPY);
        if (over) overdraw(dc);
        EndPaint(hwnd, &ps);
        BitBlt(mirror, 0, 0, kWidth, kHeight, memory, 0, 0, SRCCOPY);
        if (over) overdraw(mirror);
    };
    float spriteX = 3;
    Surface drawn;  // the device's frame as drawn, before Present hands it over
    auto present = [&] {
        play.device->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF102030, 1.0f, 0);
        play.Rect(sprite, spriteX, 6, spriteX + 4, 10);
        play.Rect(sprite, 60, 20, 64, 24);
        drawn = play.Software()->BackBuffer();
        play.device->Present(nullptr, nullptr, nullptr, nullptr);
    };

    for (const char* step = scene.steps; *step; ++step, ++frame) {
        SCOPED_TRACE(std::string("step ") + std::to_string(frame) + " (" + *step + ")");
        const uint64_t shows = platform::headless::ShownCount(hwnd);
        const std::vector<uint32_t>* expected = &Pixels(mirror);
        switch (*step) {
            case 'F':
            case 'O':
                drawMemory();
                paint(*step == 'O');
                break;
            case 'T':
                paint(false);
                break;
            case 'W': {
                HDC dc = GetDC(hwnd);
                overdraw(dc);
                ReleaseDC(hwnd, dc);
                overdraw(mirror);
                break;
            }
            case 'P':
            case 'S':
                if (*step == 'P') spriteX += 2.5f;
                present();
                expected = &drawn.pixels;
                break;
        }
        EXPECT_EQ(platform::headless::ShownCount(hwnd), shows + 1);
        const auto shown = platform::headless::Shown(hwnd);
        ASSERT_NE(shown, nullptr);
        ASSERT_EQ(shown->pixels, *expected);
        const Damage damage = platform::headless::LastDamage(hwnd);
        if (before) {
            ASSERT_FALSE(damage.whole);
            for (int y = 0; y < shown->height; ++y) {
                for (int x = 0; x < shown->width; ++x) {
                    if (shown->At(x, y) == beforePixels.At(x, y)) continue;
                    bool named = false;
                    for (const PixelRect& r : damage.rects) named = named || (x >= r.x0 && x < r.x1 && y >= r.y0 && y < r.y1);
                    ASSERT_TRUE(named) << "pixel " << x << ", " << y << " changed outside the damage";
                }
            }
            // A client picture's bands are exact: each of their rows changed in them. (The
            // device's damage is its own, from the calls it compared.)
            for (const PixelRect& r : *step == 'P' || *step == 'S' ? std::vector<PixelRect>{} : damage.rects) {
                for (int y = r.y0; y < r.y1; ++y) {
                    EXPECT_FALSE(std::equal(shown->Row(y) + r.x0, shown->Row(y) + r.x1, beforePixels.Row(y) + r.x0))
                        << "row " << y << " is named but did not change";
                }
            }
        } else {
            EXPECT_TRUE(damage.whole);
        }
        held.emplace_back(shown, *shown);
        if (held.size() > 3) held.pop_front();
        for (const auto& [picture, pixels] : held) ASSERT_EQ(picture->pixels, pixels.pixels) << "a held picture changed";
        before = shown;
        beforePixels = *shown;
    }
    sprite->Release();
}

const Scene kScenes[] = {
    {"FrontEnd", "FFFTFFTTF"},
    {"FrontEndDrawnOverInTheWindow", "FOOFWOFTW"},
    {"WindowDcs", "WWFWWTW"},
    {"Play", "PPSPSSP"},
    {"FrontEndThenPlayAndBack", "FFPPSFWPTF"},
};

INSTANTIATE_TEST_SUITE_P(Scenes, ShownPicture, ::testing::Combine(::testing::ValuesIn(kScenes), ::testing::Values(1, 2, 3)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) + "_" +
                                    std::to_string(std::get<1>(info.param)) + "x";
                         });

// Which rows the window compares: only the producer's changed rectangles when the frame
// counts against the very picture the window took last, and every row otherwise. A
// frame that changes row 5 but names only row 1 shows the change only when compared whole.
class ShownRows : public HeadlessTest {};

TEST_F(ShownRows, TheProducersChangesCountOnlyAgainstThePictureTakenLast) {
    struct Case {
        const char* what;
        bool sameProducer;
        uint64_t since;  // the first frame was number 1
        bool rowFiveShown;
    };
    const Case cases[] = {
        {"the next frame of the same producer", true, 1, false},
        {"a frame counted against an older one", true, 7, true},
        {"a frame that counts against none", true, 0, true},
        {"another producer's frame", false, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const HWND hwnd = OpenWindow(8, 8);
        ASSERT_NE(hwnd, nullptr);
        Surface picture(8, 8, 0xFF000000u);
        platform::Frame frame = FirstFrame(picture);
        platform::ShowTaken(hwnd, platform::TakeFrame(hwnd, frame));
        picture.Row(1)[2] = 0xFFFFFFFFu;
        picture.Row(5)[3] = 0xFFFFFFFFu;
        if (!c.sameProducer) frame.producer = platform::NewProducer();
        frame.number = 2;
        frame.since = c.since;
        frame.changed = {{0, 1, 8, 2}};
        const Damage damage = platform::TakeFrame(hwnd, frame);
        platform::ShowTaken(hwnd, damage);
        const auto shown = platform::LastShown(hwnd);
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(shown->At(2, 1), 0xFFFFFFFFu);
        EXPECT_EQ(shown->At(3, 5) == 0xFFFFFFFFu, c.rowFiveShown);
        std::vector<PixelRect> bands = {{0, 1, 8, 2}};
        if (c.rowFiveShown) bands.push_back({0, 5, 8, 6});
        EXPECT_FALSE(damage.whole);
        EXPECT_EQ(damage.rects, bands);
    }
}

}  // namespace
