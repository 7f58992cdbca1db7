// The frame's window, device and main loop: how passes run, end and count.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

#include "frame/dx_frame.h"
#include "platform/core/clock.h"
#include "platform/d3d/software_device.h"
#include "platform/gdi/gdi_stock.h"
#include "platform/backend/headless.h"
#include "support/headless_fixture.h"

namespace {

// A frame that records what the loop calls and lets each test script the steps.
class RecordingFrame : public zelk::DxFrame {
public:
    // The title and size go into control before CreateDxFrame because the window and device take
    // them only at creation. Later changes leave the caption and the back buffer as they were, as
    // the size and caption tests below show. The default 580 × 745 matches the play-sized window.
    explicit RecordingFrame(int width = 580, int height = 745) {
        control.TitleSet("recording");
        control.width = width;
        control.height = height;
        CreateDxFrame();
    }

    // Each message is recorded and handed to onMessage before DxFrame's own handling runs, so a
    // test sees a message even when the base handler acts on it.
    LRESULT MsgProc(HWND hwnd, UINT iMsg, WPARAM wParam, LPARAM lParam) override {
        messages.push_back(iMsg);
        if (onMessage) onMessage(iMsg);
        return DxFrame::MsgProc(hwnd, iMsg, wParam, lParam);
    }
    // n is the count of Idle calls including this one, because seen is pushed first: the third
    // Idle passes 3.
    void Idle() override {
        seen.push_back(frameCount);
        if (onIdle) onIdle(static_cast<int>(seen.size()));
    }
    void Draw_User() override { ++draws; }
    void User_EndScene() override { ++endScenes; }

    std::vector<int> seen;  // frameCount as each Idle saw it
    std::vector<UINT> messages;
    int draws = 0;
    int endScenes = 0;
    // Runs at the end of each Idle; tests use it to close the window, set quit or toggle active on
    // a chosen pass.
    std::function<void(int)> onIdle;
    std::function<void(UINT)> onMessage;
};

using FrameLoop = HeadlessTest;

// The close happens inside the third Idle, yet the loop finishes that pass, then calls
// User_EndScene once and returns.
TEST_F(FrameLoop, ClosingTheWindowEndsTheLoopAfterThePassInProgress) {
    RecordingFrame frame;
    HWND wnd = frame.control.hWnd();
    frame.onIdle = [&](int n) {
        if (n == 3) platform::headless::CloseWindow(wnd);
    };
    frame.RUN();
    EXPECT_TRUE(frame.quit);
    EXPECT_EQ(frame.seen.size(), 3u);
    EXPECT_EQ(frame.endScenes, 1);
    EXPECT_FALSE(IsWindow(wnd));
    // WM_CLOSE reached MsgProc; WM_DESTROY went to the window procedure only.
    EXPECT_NE(std::find(frame.messages.begin(), frame.messages.end(), WM_CLOSE), frame.messages.end());
    EXPECT_EQ(std::find(frame.messages.begin(), frame.messages.end(), WM_DESTROY), frame.messages.end());
}

// quit is set on the fourth Idle, and that pass still draws. The window survives because only
// closing destroys it.
TEST_F(FrameLoop, QuitSetByTheGameEndsTheLoopAndKeepsTheWindow) {
    RecordingFrame frame;
    frame.onIdle = [&](int n) {
        if (n == 4) frame.quit = true;
    };
    frame.RUN();
    EXPECT_EQ(frame.seen.size(), 4u);
    // draws equals the Idle count here, so Draw_User runs after Idle in the same pass.
    EXPECT_EQ(frame.draws, 4);  // the pass that set quit still renders
    EXPECT_EQ(frame.endScenes, 1);
    EXPECT_TRUE(IsWindow(frame.control.hWnd()));
}

// From the fifth pass the frame is inactive until the third posted WM_USER message reactivates it.
// Meanwhile the loop only dispatches messages: no Idle, no Draw_User, no Present, and frameCount
// does not advance.
TEST_F(FrameLoop, InactiveFrameOnlyPumpsMessagesAndKeepsItsCount) {
    RecordingFrame frame;
    HWND wnd = frame.control.hWnd();
    int userMessages = 0;
    frame.onIdle = [&](int n) {
        if (n == 5) {
            frame.active = false;
            for (int i = 0; i < 3; ++i) PostMessageA(wnd, WM_USER, 0, 0);
        }
        if (n == 8) frame.quit = true;
    };
    frame.onMessage = [&](UINT msg) {
        if (msg != WM_USER) return;
        // No step ran while inactive.
        EXPECT_EQ(frame.seen.size(), 5u);
        EXPECT_EQ(frame.draws, 5);
        if (++userMessages == 3) frame.active = true;
    };
    const uint64_t shownBefore = platform::headless::ShownCount(wnd);
    frame.RUN();
    EXPECT_EQ(userMessages, 3);
    // frameCount resumes at 5 after the pause, with no values skipped.
    EXPECT_EQ(frame.seen, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7}));
    // Eight active passes give eight presents; the inactive stretch adds none.
    EXPECT_EQ(platform::headless::ShownCount(wnd) - shownBefore, 8u);
}

// Idle number i + 1 sees i % 31. For example, the 70th Idle (i = 69) sees 69 % 31 = 7, and the
// value after 30 is 0.
TEST_F(FrameLoop, FrameCountCyclesThroughThirtyOneValues) {
    RecordingFrame frame;
    frame.onIdle = [&](int n) {
        if (n == 70) frame.quit = true;
    };
    frame.RUN();
    ASSERT_EQ(frame.seen.size(), 70u);
    for (size_t i = 0; i < frame.seen.size(); ++i) EXPECT_EQ(frame.seen[i], static_cast<int>(i % 31)) << i;
}

// A 500 ms stall after the third Idle makes one pass render and present without calling Idle. That
// gives six Idles, seven draws and seven presents.
TEST_F(FrameLoop, APassStalledHalfASecondRendersWithoutAStep) {
    RecordingFrame frame;
    HWND wnd = frame.control.hWnd();
    frame.onIdle = [&](int n) {
        if (n == 3) platform::headless::StallNextPoll(500);
        if (n == 6) frame.quit = true;
    };
    const uint64_t shownBefore = platform::headless::ShownCount(wnd);
    frame.RUN();
    EXPECT_EQ(frame.seen, (std::vector<int>{0, 1, 2, 3, 4, 5}));
    EXPECT_EQ(frame.draws, 7);
    EXPECT_EQ(platform::headless::ShownCount(wnd) - shownBefore, 7u);
}

// At 499 ms no extra render-only pass occurs: draws stay equal to the four Idles. The cut-off is
// therefore 500 ms.
TEST_F(FrameLoop, AStallJustUnderHalfASecondStillSteps) {
    RecordingFrame frame;
    frame.onIdle = [&](int n) {
        if (n == 2) platform::headless::StallNextPoll(499);
        if (n == 4) frame.quit = true;
    };
    frame.RUN();
    EXPECT_EQ(frame.draws, 4);
}

// Setting 648 × 512 gives a 640 × 480 client area, so the outer size carries 8 more in width and
// 32 more in height. The back buffer stays 580 × 745, and Present stretches it into the client.
TEST_F(FrameLoop, SizeSetAfterCreationResizesTheWindowOnly) {
    RecordingFrame frame;
    HWND wnd = frame.control.hWnd();
    frame.control.SizeSet(648, 512);
    RECT client{};
    ASSERT_TRUE(GetClientRect(wnd, &client));
    EXPECT_EQ(client.right, 640);
    EXPECT_EQ(client.bottom, 480);
    const Surface& back = platform::d3d::SoftwareDevice::Of(frame.device)->BackBuffer();
    EXPECT_EQ(back.width, 580);
    EXPECT_EQ(back.height, 745);
    frame.onIdle = [&](int) { frame.quit = true; };
    frame.RUN();
    auto shown = platform::headless::Shown(wnd);
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->width, 580);
    EXPECT_EQ(shown->height, 745);
    const Surface client2 = platform::headless::ClientPixels(wnd);
    EXPECT_EQ(client2.width, 640);
    EXPECT_EQ(client2.height, 480);
}

// With the same 8 and 32 borders, a 580 × 745 window leaves a 572 × 713 client area. The back
// buffer is sized from the outer size, not the client area.
TEST_F(FrameLoop, PlaySizedWindowHasTheClassicFrame) {
    RecordingFrame frame(580, 745);
    RECT client{};
    ASSERT_TRUE(GetClientRect(frame.control.hWnd(), &client));
    EXPECT_EQ(client.right, 572);
    EXPECT_EQ(client.bottom, 713);
    EXPECT_EQ(frame.presentParams.BackBufferWidth, 580u);
    EXPECT_EQ(frame.presentParams.BackBufferHeight, 745u);
}

TEST_F(FrameLoop, CaptionSetAfterCreationDoesNotAppear) {
    RecordingFrame frame;
    frame.control.TitleSet("LATER");
    char text[64] = {};
    GetWindowTextA(frame.control.hWnd(), text, sizeof(text));
    EXPECT_STREQ(text, "recording");
    EXPECT_EQ(frame.control.title, "LATER");
}

// The constructor registers the frame in DxFrame_ and fills in the window class, but creates no
// window or device until CreateDxFrame is called.
TEST_F(FrameLoop, DefaultsAfterConstruction) {
    zelk::DxFrame frame;
    EXPECT_EQ(zelk::DxFrame_, &frame);
    EXPECT_EQ(frame.control.title, "TITLE");
    EXPECT_EQ(frame.control.x, 32);
    EXPECT_EQ(frame.control.y, 32);
    EXPECT_EQ(frame.control.Width(), 640);
    EXPECT_EQ(frame.control.Height(), 480);
    EXPECT_EQ(frame.control.hWnd(), nullptr);
    EXPECT_FALSE(frame.quit);
    EXPECT_TRUE(frame.active);
    EXPECT_FALSE(frame.fullScreen);
    EXPECT_EQ(frame.d3d, nullptr);
    EXPECT_EQ(frame.device, nullptr);
    EXPECT_EQ(frame.wndClass.style, CS_VREDRAW | CS_HREDRAW);
    EXPECT_EQ(frame.wndClass.lpfnWndProc, &wndproc);
    EXPECT_STREQ(frame.wndClass.lpszClassName, "DxFrame");
    EXPECT_EQ(frame.wndClass.hbrBackground, GetStockObject(WHITE_BRUSH));
}

TEST_F(FrameLoop, DeviceIsCreatedWithTheGamesRenderStates) {
    RecordingFrame frame;
    ASSERT_NE(frame.device, nullptr);
    const std::pair<D3DRENDERSTATETYPE, DWORD> expected[] = {
        {D3DRS_LIGHTING, FALSE},          {D3DRS_ZENABLE, D3DZB_TRUE},
        {D3DRS_CULLMODE, D3DCULL_NONE},   {D3DRS_ALPHAREF, 80},
        {D3DRS_ALPHATESTENABLE, TRUE},    {D3DRS_ALPHAFUNC, D3DCMP_GREATEREQUAL},
        {D3DRS_ALPHABLENDENABLE, TRUE},   {D3DRS_SRCBLEND, D3DBLEND_SRCALPHA},
        {D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA},
    };
    // Each state is read back from the created device, so the check covers what CreateDxFrame
    // actually set.
    for (auto [state, value] : expected) {
        DWORD actual = 0;
        frame.device->GetRenderState(state, &actual);
        EXPECT_EQ(actual, value) << state;
    }
}

// 600 passes lie between the first and the 601st Idle. At 60 per second that is 600 / 60 = 10 s,
// or 10000 ms of the headless clock.
TEST_F(FrameLoop, PresentKeepsSixtyFramesPerSecondOfVirtualTime) {
    RecordingFrame frame;
    DWORD first = 0, last = 0;
    frame.onIdle = [&](int n) {
        if (n == 1) first = timeGetTime();
        if (n == 601) {
            last = timeGetTime();
            frame.quit = true;
        }
    };
    frame.RUN();
    EXPECT_EQ(last - first, 10000u);
}

}  // namespace
