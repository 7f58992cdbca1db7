// The title thread: its pictures in place, the white band, the fire above it, the menu
// highlight following the record's choice, a second run, and the stop by a null window.
#include <gtest/gtest.h>

#include "front_support.h"
#include "frontend/title.h"
#include "platform/core/clock.h"
#include "platform/gdi/gdi.h"
#include "platform/core/threads.h"

namespace {

constexpr uint32_t kTitle = 0x101010, kKeri1 = 0x202020, kKeri2 = 0x303030;
constexpr uint32_t kLit1 = 0x400001, kPlain1 = 0x400002, kLit2 = 0x500001, kPlain2 = 0x500002;

class Title : public FrontTest {
protected:
    void SetUp() override {
        FrontTest::SetUp();
        WritePicture("b/taitl.bmp", 400, 100, [](int, int) { return kTitle; });
        WritePicture("b/keri1.bmp", 60, 60, [](int, int) { return kKeri1; });
        WritePicture("b/keri2.bmp", 60, 60, [](int, int) { return kKeri2; });
        WritePicture("b/moji1.bmp", 100, 100, [](int, int y) { return y < 50 ? kLit1 : kPlain1; });
        WritePicture("b/moji2.bmp", 100, 100, [](int, int y) { return y < 50 ? kLit2 : kPlain2; });
        EnterScratch();
        SetUpRecord();
    }
    void TearDown() override {
        Stop();
        FrontTest::TearDown();
    }
    void Start() {
        gameWnd.wnd = hwnd;
        thread = CreateThread(nullptr, 0, TITLE, &gameWnd, 0, nullptr);
    }
    // Stops the thread as the controller does; returns its exit code and how long it took.
    std::pair<DWORD, uint64_t> Stop() {
        if (!thread) return {0, 0};
        const uint64_t start = platform::clock::NowMs();
        gameWnd.wnd = nullptr;
        DWORD code = STILL_ACTIVE;
        while (GetExitCodeThread(thread, &code) && code == STILL_ACTIVE) Sleep(1);
        CloseHandle(thread);
        thread = nullptr;
        return {code, platform::clock::NowMs() - start};
    }
    HANDLE thread = nullptr;
};

TEST_F(Title, DrawsFireBandPicturesAndTheChosenItem) {
    gameWnd.choice = 0;
    Start();
    Sleep(100);
    EXPECT_EQ(gameWnd.phase, 2);
    Surface s = Picture();
    EXPECT_EQ(s.At(120, 0), kTitle);  // 400 wide: centred at x 120
    EXPECT_EQ(s.At(119, 0) == kTitle, false);
    EXPECT_EQ(s.At(519, 99), kTitle);
    EXPECT_EQ(s.At(270, 200), kKeri1);
    EXPECT_EQ(s.At(100, 200), kKeri2);
    EXPECT_EQ(s.At(120, 390), kLit1);   // choice 0: the left item highlighted
    EXPECT_EQ(s.At(370, 390), kPlain2);
    EXPECT_EQ(s.At(219, 439), kLit1);   // items are 50 rows high
    EXPECT_EQ(s.At(219, 440), 0xFFFFFFu);
    for (int y = 370; y < 480; ++y) EXPECT_EQ(s.At(5, y), 0xFFFFFFu) << y;  // the band
    EXPECT_EQ(s.At(639, 479), 0xFFFFFFu);
    // The fire fills the area above the band from below; its top rows stay black.
    int lit = 0;
    for (int x = 0; x < 640; ++x) lit += s.At(x, 360) != 0;
    EXPECT_GT(lit, 500);
    EXPECT_EQ(s.At(600, 10), 0u);

    gameWnd.choice = 1;
    Sleep(40);
    s = Picture();
    EXPECT_EQ(s.At(120, 390), kPlain1);
    EXPECT_EQ(s.At(370, 390), kLit2);
    gameWnd.choice = 7;  // any other value leaves the rows as they are
    Sleep(40);
    s = Picture();
    EXPECT_EQ(s.At(120, 390), kPlain1);
    EXPECT_EQ(s.At(370, 390), kLit2);
}

TEST_F(Title, ANullWindowEndsItWithinAFrameAndASecondRunStartsAfresh) {
    Start();
    Sleep(200);
    const auto [code, tookMs] = Stop();
    EXPECT_EQ(code, 1u);
    EXPECT_LE(tookMs, 18u);  // at most one frame at 59 frames per second
    // A second run reuses the fire with a new surface and draws again.
    SelectObject(gameWnd.memDC, GetStockObject(BLACK_BRUSH));
    Rectangle(gameWnd.memDC, -1, -1, 700, 525);
    Start();
    Sleep(100);
    const Surface s = Picture();
    EXPECT_EQ(s.At(120, 0), kTitle);
    int lit = 0;
    for (int x = 0; x < 640; ++x) lit += s.At(x, 360) != 0;
    EXPECT_GT(lit, 500);
    EXPECT_EQ(Stop().first, 1u);
}

}  // namespace
