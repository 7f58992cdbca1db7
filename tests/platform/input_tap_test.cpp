// The input tap: what a recording hears on the tapped thread (messages from outside,
// clock and calendar readings, frames), what a replay supplies in their place while
// the queue's keys go only to the program's hooks, and the program's own keys, which
// cost the game's loop not even a pass, while what the program sends the game comes
// first as any key would.
#include <gtest/gtest.h>

#include <deque>
#include <thread>
#include <vector>

#include "platform/core/clock.h"
#include "platform/core/crt.h"
#include "platform/core/hooks.h"
#include "platform/core/input_tap.h"
#include "platform/core/window.h"
#include "support/headless_fixture.h"

namespace {

namespace input = platform::input;

std::vector<MSG> g_received;  // what the window procedure received, in order
HWND g_sendTo = nullptr;      // a window the procedure sends WM_USER to on (WM_USER + 1)

LRESULT Receiver(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    g_received.push_back(MSG{hwnd, msg, wParam, lParam, 0, {0, 0}});
    if (msg == (WM_USER + 1) && g_sendTo) SendMessageA(g_sendTo, WM_USER, 1, 2);
    return DefWindowProcA(hwnd, msg, wParam, lParam);
}

// Notes what it hears and hands back fixed readings.
class Listener : public input::Tap {
public:
    void Delivering(const MSG& msg) override { delivered.push_back(msg.message); }
    DWORD Clock(DWORD now) override {
        clockSeen.push_back(now);
        return 1234;
    }
    int64_t Calendar(int64_t) override { return 99; }
    std::vector<UINT> delivered;
    std::vector<DWORD> clockSeen;
};

// Supplies its messages, holding the game for a number of polls first.
class Supplier : public input::Tap {
public:
    bool Supplies() const override { return true; }
    bool NextMessage(MSG* msg) override {
        if (messages.empty()) return false;
        *msg = messages.front();
        messages.pop_front();
        return true;
    }
    bool Holding() override {
        if (holds == 0) return false;
        --holds;
        return true;
    }
    int Presented() override { return ticks; }
    std::deque<MSG> messages;
    int holds = 0;
    int ticks = 1;
};

class InputTap : public HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        g_received.clear();
        g_sendTo = nullptr;
        WNDCLASSEXA wc{};
        wc.cbSize = sizeof(wc);
        wc.lpfnWndProc = Receiver;
        wc.lpszClassName = "TapTest";
        ASSERT_NE(RegisterClassExA(&wc), 0);
        window = CreateWindowExA(0, "TapTest", "", WS_OVERLAPPED, 0, 0, 200, 200, nullptr, nullptr, nullptr, nullptr);
        ASSERT_NE(window, nullptr);
        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
        g_received.clear();
    }
    void TearDown() override {
        input::SetTap(nullptr);
        platform::hooks::Reset();
        HeadlessTest::TearDown();
    }
    // One pass of a game's loop over the queue.
    void Pump() {
        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
    }
    HWND window = nullptr;
};

TEST_F(InputTap, ARecordingHearsWhatComesFromOutsideButNotWhatTheGameSendsItself) {
    Listener listener;
    input::SetTap(&listener);
    g_sendTo = window;
    PostMessageA(window, WM_KEYDOWN, VK_SPACE, 0);
    PostMessageA(window, (WM_USER + 1), 0, 0);  // the procedure sends WM_USER from inside
    Pump();
    SendMessageA(window, WM_KEYUP, VK_SPACE, 0);
    EXPECT_EQ(listener.delivered, (std::vector<UINT>{WM_KEYDOWN, WM_USER + 1, WM_KEYUP}));
    ASSERT_EQ(g_received.size(), 4u);
    EXPECT_EQ(g_received[2].message, static_cast<UINT>(WM_USER)) << "the game's own send still arrives";
}

TEST_F(InputTap, ClockAndCalendarReadingsPassThroughTheTapOnItsThreadOnly) {
    Listener listener;
    input::SetTap(&listener);
    EXPECT_EQ(timeGetTime(), 1234u);
    EXPECT_EQ(crt::time(nullptr), 99);
    ASSERT_EQ(listener.clockSeen.size(), 1u);
    DWORD other = 0;
    int64_t otherCalendar = 0;
    std::thread([&] {
        other = timeGetTime();
        otherCalendar = crt::time(nullptr);
    }).join();
    EXPECT_NE(other, 1234u);
    EXPECT_NE(otherCalendar, 99);
    EXPECT_EQ(listener.clockSeen.size(), 1u) << "another thread's reading is its own";
    input::SetTap(nullptr);
    EXPECT_NE(timeGetTime(), 1234u);
}

// One tap, on the thread that set it last: a tap set on another thread, or removed there,
// leaves this one untapped; set here again, it taps here.
TEST_F(InputTap, TheTapFollowsTheThreadThatSetItLast) {
    Listener here, there;
    input::Tap* seenThere = nullptr;
    input::SetTap(&here);
    EXPECT_EQ(input::TapHere(), &here);
    std::thread([&] {
        input::SetTap(&there);
        seenThere = input::TapHere();
    }).join();
    EXPECT_EQ(seenThere, &there);
    EXPECT_EQ(input::TapHere(), nullptr);
    input::SetTap(&here);
    EXPECT_EQ(input::TapHere(), &here);
    std::thread([] { input::SetTap(nullptr); }).join();
    EXPECT_EQ(input::TapHere(), nullptr);
}

TEST_F(InputTap, AReplaySuppliesTheGamesMessagesAndKeepsThePlayersKeysForTheHooks) {
    std::vector<WPARAM> hooked;
    platform::hooks::SetKeyHook([&](HWND, WPARAM vk, bool) {
        hooked.push_back(vk);
        return vk == VK_ESCAPE;
    });
    Supplier supplier;
    supplier.messages = {MSG{window, WM_KEYDOWN, VK_LEFT, 0, 0, {0, 0}},
                         MSG{window, WM_KEYUP, VK_LEFT, 0, 0, {0, 0}}};
    input::SetTap(&supplier);
    PostMessageA(window, WM_KEYDOWN, VK_ESCAPE, 0);  // the viewer's key: the hook takes it
    PostMessageA(window, WM_KEYDOWN, VK_SPACE, 0);   // the player's key: reaches no one
    MSG msg;
    ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.wParam, VK_LEFT);
    DispatchMessageA(&msg);
    EXPECT_FALSE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
    ASSERT_EQ(g_received.size(), 2u) << "the key's release came in the same dispatch";
    EXPECT_EQ(g_received[0].message, static_cast<UINT>(WM_KEYDOWN));
    EXPECT_EQ(g_received[1].message, static_cast<UINT>(WM_KEYUP));
    EXPECT_EQ(hooked, (std::vector<WPARAM>{VK_ESCAPE, VK_SPACE}));
    SendMessageA(window, WM_KEYDOWN, VK_RIGHT, 0);
    EXPECT_EQ(g_received.size(), 2u) << "nothing sent from outside reaches the game during a replay";
}

// A pass of the game's loop reads the clock, then takes one message: a key the hook
// keeps (and its release) must not make a pass of its own, or a replay, which has no
// such key, would go through one pass fewer than the recording.
TEST_F(InputTap, KeysTheProgramKeepsNeverReachTheGamesLoopAndWhatItSendsComesFirst) {
    Listener listener;
    input::SetTap(&listener);
    platform::hooks::SetKeyHook([&](HWND hwnd, WPARAM vk, bool) {
        if (vk == VK_F2) PostToGame(hwnd, WM_KEYDOWN, VK_ESCAPE, 1);  // as the panel pauses play
        return vk == VK_F1 || vk == VK_F2 || vk == VK_ESCAPE;
    });
    PostMessageA(window, WM_KEYDOWN, VK_F1, 0);
    PostMessageA(window, WM_KEYUP, VK_F1, 0);
    MSG msg;
    EXPECT_FALSE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) << "F1 and its release cost no pass";
    PostMessageA(window, WM_KEYDOWN, VK_F2, 0);
    PostMessageA(window, WM_KEYDOWN, VK_LEFT, 0);
    ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.wParam, VK_ESCAPE) << "the program's Escape, ahead of the queue and past the hook";
    DispatchMessageA(&msg);
    ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.wParam, VK_LEFT);
    DispatchMessageA(&msg);
    EXPECT_FALSE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(listener.delivered, (std::vector<UINT>{WM_KEYDOWN, WM_KEYDOWN}));
    ASSERT_EQ(g_received.size(), 2u);
    EXPECT_EQ(g_received[0].wParam, VK_ESCAPE);
    EXPECT_EQ(g_received[1].wParam, VK_LEFT);
}

// While a replay supplies the game's messages, what the program sends the game is
// dropped like everything else from outside, and Alt+F4 still closes the window.
TEST_F(InputTap, AReplayDropsWhatTheProgramSendsAndAltF4ClosesTheWindow) {
    Supplier supplier;
    supplier.holds = 1000000;
    input::SetTap(&supplier);
    PostToGame(window, WM_KEYDOWN, VK_ESCAPE, 1);
    PostMessageA(window, WM_SYSKEYDOWN, VK_F4, 0);
    MSG msg;
    ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.message, static_cast<UINT>(WM_CLOSE));
    EXPECT_EQ(msg.hwnd, window);
}

TEST_F(InputTap, AHoldingReplayKeepsTheGameWaitingAndAClosePassesThrough) {
    Supplier supplier;
    supplier.holds = 5;
    supplier.messages = {MSG{window, WM_KEYDOWN, VK_LEFT, 0, 0, {0, 0}}};
    input::SetTap(&supplier);
    const uint64_t before = platform::clock::NowUs();
    MSG msg;
    ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(supplier.holds, 0);
    EXPECT_GT(platform::clock::NowUs(), before) << "a held game waits on the clock, not spinning";
    EXPECT_EQ(msg.wParam, VK_LEFT);
    supplier.holds = 1000000;
    PostMessageA(window, WM_CLOSE, 0, 0);
    ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.message, static_cast<UINT>(WM_CLOSE));
}

}  // namespace
