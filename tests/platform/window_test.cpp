// Windows and messages: creation, default handling, painting requests, the queue,
// and calls with dead or forged handles.
#include <gtest/gtest.h>

#include <algorithm>
#include <thread>
#include <vector>

#include "platform/backend/headless.h"
#include "platform/core/hooks.h"
#include "platform/core/options.h"
#include "platform/core/window.h"
#include "platform/present/shown_picture.h"
#include "support/headless_fixture.h"

namespace {

// Every message that reaches Recorder, in order. Tests clear it after setup steps so they look
// only at what follows.
std::vector<UINT> g_seen;
std::vector<std::pair<UINT, WPARAM>> g_keys;  // the key messages seen

LRESULT Recorder(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    g_seen.push_back(msg);
    // The range also takes in the character messages numbered between the key-down and
    // system-key-up messages.
    if (msg >= WM_KEYDOWN && msg <= WM_SYSKEYUP) g_keys.emplace_back(msg, wParam);
    // Handing every message on to the default handler lets WM_CLOSE destroy the window and F4 ask
    // to close, which the close tests count on.
    return DefWindowProcA(hwnd, msg, wParam, lParam);
}

// Each test starts from HeadlessTest's setup with empty records and the "Test" class registered to
// Recorder.
class Windows : public HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        g_seen.clear();
        g_keys.clear();
        WNDCLASSEXA wc{};
        wc.cbSize = sizeof(wc);
        wc.lpfnWndProc = Recorder;
        wc.lpszClassName = "Test";
        // Every Create depends on this class, so a failed registration stops the test here.
        ASSERT_NE(RegisterClassExA(&wc), 0);
    }
    HWND Create(int w = 648, int h = 512) {
        return CreateWindowExA(0, "Test", "caption", WS_OVERLAPPED, 32, 32, w, h, nullptr, nullptr, nullptr, nullptr);
    }
    // Drains the queue, dispatching everything.
    std::vector<MSG> Pump() {
        std::vector<MSG> out;
        MSG msg;
        // Returns the messages in the order they were taken, each dispatched first, so a test can
        // check both the queue's order and what the procedure saw.
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            out.push_back(msg);
            DispatchMessageA(&msg);
        }
        return out;
    }
};

TEST_F(Windows, CreationSendsCreateFirstAndTheClientIsTheOuterSizeLessTheFrame) {
    HWND w = Create();
    ASSERT_NE(w, nullptr);
    ASSERT_FALSE(g_seen.empty());
    EXPECT_EQ(g_seen.front(), WM_CREATE);
    RECT r{};
    ASSERT_TRUE(GetClientRect(w, &r));
    // From the default outer size of 648x512, this backend's frame leaves a 640x480 client: 8
    // across and 32 down.
    EXPECT_EQ(r.right, 640);
    EXPECT_EQ(r.bottom, 480);
    ASSERT_TRUE(GetWindowRect(w, &r));
    EXPECT_EQ(r.right - r.left, 648);
}

TEST_F(Windows, UnknownClassOrDuplicateClassFails) {
    // "Nope" was never registered, so creation gives null.
    EXPECT_EQ(CreateWindowExA(0, "Nope", "", 0, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr), nullptr);
    WNDCLASSEXA wc{};
    wc.cbSize = sizeof(wc);
    wc.lpfnWndProc = Recorder;
    wc.lpszClassName = "test";  // class names ignore case
    // A second registration of a name that differs only in case returns 0.
    EXPECT_EQ(RegisterClassExA(&wc), 0);
}

TEST_F(Windows, CloseDestroysTheWindowThroughTheDefaultHandler) {
    HWND w = Create();
    g_seen.clear();
    platform::headless::CloseWindow(w);
    // The default handler turns WM_CLOSE into a destroy, so WM_DESTROY follows it directly.
    Pump();
    EXPECT_EQ(g_seen, (std::vector<UINT>{WM_CLOSE, WM_DESTROY}));
    EXPECT_FALSE(IsWindow(w));
}

TEST_F(Windows, AltF4AsksToCloseAndAltIsNeverAKeyDown) {
    HWND w = Create();
    PostMessageA(w, WM_SYSKEYDOWN, VK_F4, 0);
    // Cleared after the post, so only what the dispatch of this one message produces is counted.
    g_seen.clear();
    Pump();
    EXPECT_EQ(g_seen, (std::vector<UINT>{WM_SYSKEYDOWN, WM_CLOSE, WM_DESTROY}));
}

TEST_F(Windows, InvalidationsCoalesceIntoOnePaintAfterPostedMessages) {
    HWND w = Create();
    // Clears what creation queued, so only the messages below are counted.
    Pump();
    InvalidateRect(w, nullptr, FALSE);
    InvalidateRect(w, nullptr, FALSE);
    PostMessageA(w, WM_USER, 1, 2);
    InvalidateRect(w, nullptr, FALSE);
    // Three invalidations give a single WM_PAINT, and it comes after the posted WM_USER even
    // though two invalidations were made before it.
    const auto got = Pump();
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0].message, WM_USER);
    EXPECT_EQ(got[0].wParam, 1u);
    EXPECT_EQ(got[0].lParam, 2);
    EXPECT_EQ(got[1].message, WM_PAINT);
}

TEST_F(Windows, QuitMessageComesAfterTheQueueEmpties) {
    HWND w = Create();
    Pump();
    PostQuitMessage(3);
    // WM_USER is posted after the quit, yet it is taken first. WM_QUIT comes only once nothing
    // else waits, carrying the exit code 3 in wParam.
    PostMessageA(w, WM_USER, 0, 0);
    MSG msg;
    ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.message, WM_USER);
    ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.message, WM_QUIT);
    EXPECT_EQ(msg.wParam, 3u);
    EXPECT_FALSE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
}

TEST_F(Windows, DeadAndForgedHandlesAreHarmless) {
    HWND w = Create();
    DestroyWindow(w);
    // A value that CreateWindowExA never returned.
    const HWND forged = reinterpret_cast<HWND>(uintptr_t{0xDEAD0});
    // Null, a destroyed window and the forged value must each be refused, with a failure or a zero
    // result from every call.
    for (HWND h : {HWND{nullptr}, w, forged}) {
        RECT r{1, 2, 3, 4};
        EXPECT_FALSE(IsWindow(h));
        EXPECT_FALSE(GetClientRect(h, &r));
        EXPECT_FALSE(SetWindowPos(h, nullptr, 0, 0, 10, 10, SWP_NOMOVE | SWP_NOZORDER));
        EXPECT_FALSE(DestroyWindow(h));
        EXPECT_FALSE(ShowWindow(h, SW_SHOWNORMAL));
        EXPECT_EQ(SendMessageA(h, WM_USER, 0, 0), 0);
        const Surface picture(4, 4);
        // Taking and showing a frame for a bad handle leaves nothing recorded as shown for it.
        platform::ShowTaken(h, platform::TakeFrame(h, FirstFrame(picture)));
        EXPECT_EQ(platform::LastShown(h), nullptr);
    }
    EXPECT_FALSE(PostMessageA(w, WM_USER, 0, 0));
    EXPECT_FALSE(PostMessageA(forged, WM_USER, 0, 0));
    EXPECT_FALSE(InvalidateRect(forged, nullptr, FALSE));
}

TEST_F(Windows, MessagesPostedFromAnotherThreadArriveInOrder) {
    HWND w = Create();
    Pump();
    std::thread poster([w] {
        for (int i = 0; i < 100; ++i) PostMessageA(w, WM_USER, static_cast<WPARAM>(i), 0);
    });
    // The poster finishes before pumping, so all 100 messages are queued and their wParam values
    // must come out 0 to 99.
    poster.join();
    const auto got = Pump();
    ASSERT_EQ(got.size(), 100u);
    for (int i = 0; i < 100; ++i) EXPECT_EQ(got[static_cast<size_t>(i)].wParam, static_cast<WPARAM>(i));
}

TEST_F(Windows, AFloodOfPostsIsCappedInsteadOfGrowingWithoutBound) {
    HWND w = Create();
    Pump();
    int accepted = 0;
    // Of 20000 posts, exactly 10000 are accepted. The sum treats a successful post as 1.
    for (int i = 0; i < 20000; ++i) accepted += PostMessageA(w, WM_USER, 0, 0);
    EXPECT_EQ(accepted, 10000);
}

TEST_F(Windows, ResizeByTheUserReachesTheProcedureAndTheClient) {
    HWND w = Create();
    g_seen.clear();
    // The resize reaches the procedure without a Pump, as WM_SIZE alone, and the client rectangle
    // takes the new size.
    platform::headless::ResizeClient(w, 800, 600);
    EXPECT_EQ(g_seen, (std::vector<UINT>{WM_SIZE}));
    RECT r{};
    GetClientRect(w, &r);
    EXPECT_EQ(r.right, 800);
    EXPECT_EQ(r.bottom, 600);
}

TEST_F(Windows, InjectedKeysAreKeyMessagesWithTheirCodes) {
    HWND w = Create();
    Pump();
    platform::headless::KeyDown(VK_SPACE);
    // The true marks a repeat. It still arrives as WM_KEYDOWN, addressed to the one window
    // created.
    platform::headless::KeyDown(VK_SPACE, true);
    platform::headless::KeyUp(VK_SPACE);
    const auto got = Pump();
    ASSERT_EQ(got.size(), 3u);
    EXPECT_EQ(got[0].hwnd, w);
    EXPECT_EQ(got[0].message, WM_KEYDOWN);
    EXPECT_EQ(got[0].wParam, VK_SPACE);
    EXPECT_EQ(got[1].message, WM_KEYDOWN);
    EXPECT_EQ(got[2].message, WM_KEYUP);
}

TEST_F(Windows, InjectedKeysGoThroughThePlayersKeyMap) {
    Create();
    Pump();
    // Z becomes space, left and right swap, space maps to 0 (no key) and A has no entry. For
    // example, pressing Z arrives as WM_KEYDOWN with VK_SPACE.
    platform::options::SetKeyMap({{'Z', VK_SPACE}, {VK_LEFT, VK_RIGHT}, {VK_RIGHT, VK_LEFT}, {VK_SPACE, 0}});
    const WPARAM pressed[] = {'Z', VK_LEFT, VK_RIGHT, VK_SPACE, 'A'};
    for (WPARAM vk : pressed) {
        platform::headless::KeyDown(vk);
        platform::headless::KeyUp(vk);
    }
    // An empty map changes nothing, so the Z pressed after it arrives as Z.
    platform::options::SetKeyMap({});
    platform::headless::KeyDown('Z');
    const auto got = Pump();
    std::vector<std::pair<UINT, WPARAM>> seen;
    for (const MSG& m : got) seen.emplace_back(m.message, m.wParam);
    EXPECT_EQ(seen, (std::vector<std::pair<UINT, WPARAM>>{
                        {WM_KEYDOWN, VK_SPACE}, {WM_KEYUP, VK_SPACE}, {WM_KEYDOWN, VK_RIGHT}, {WM_KEYUP, VK_RIGHT},
                        {WM_KEYDOWN, VK_LEFT}, {WM_KEYUP, VK_LEFT}, {WM_KEYDOWN, 0}, {WM_KEYUP, 0},
                        {WM_KEYDOWN, 'A'}, {WM_KEYUP, 'A'}, {WM_KEYDOWN, 'Z'}}))
        << "bound keys reach the game as their action's key, a key mapped to 0 as no key, the rest unchanged; "
           "an empty map is the identity";
}

// The key hook hears each press after the key map, and whether the keyboard repeats it;
// a press it takes and that key's release never reach the window, every other key
// passes as it was.
TEST_F(Windows, AKeyTheKeyHookTakesNeverReachesTheWindowNorDoesItsRelease) {
    HWND w = Create();
    Pump();
    std::vector<std::pair<WPARAM, bool>> heard;
    // The hook returns true to take a press. It takes only M, which is never pressed directly but
    // is what Q maps to.
    platform::hooks::SetKeyHook([&](HWND hwnd, WPARAM vk, bool repeat) {
        EXPECT_EQ(hwnd, w);
        heard.emplace_back(vk, repeat);
        return vk == 'M';
    });
    platform::options::SetKeyMap({{'Q', 'M'}});
    platform::headless::KeyDown('Q');
    platform::headless::KeyDown('Q', true);
    platform::headless::KeyDown(VK_SPACE);
    // The release of Q is not heard and not delivered, because its press was taken. The release of
    // space passes.
    for (WPARAM vk : {WPARAM{VK_SPACE}, WPARAM{'Q'}}) platform::headless::KeyUp(vk);
    // A posted system key goes through the hook too, as the VK_RETURN entry shows, and reaches the
    // window because the hook does not take it.
    PostMessageA(w, WM_SYSKEYDOWN, VK_RETURN, 0);
    // A release with no press before it is not heard and arrives unchanged.
    platform::headless::KeyUp('Z');
    Pump();
    // Clears the map, so later tests see their keys unmapped.
    platform::options::SetKeyMap({});
    EXPECT_EQ(heard, (std::vector<std::pair<WPARAM, bool>>{{'M', false}, {'M', true}, {VK_SPACE, false},
                                                           {VK_RETURN, false}}));
    EXPECT_EQ(g_keys, (std::vector<std::pair<UINT, WPARAM>>{
                          {WM_KEYDOWN, VK_SPACE}, {WM_KEYUP, VK_SPACE}, {WM_SYSKEYDOWN, VK_RETURN}, {WM_KEYUP, 'Z'}}));
}

// A focus loss is a message in the queue behind the keys before it: the focus-lost hook
// hears it when it is dispatched, and the window procedure gets it after.
TEST_F(Windows, AFocusLossIsHeardInItsPlaceAmongTheKeys) {
    HWND w = Create();
    Pump();
    std::vector<std::pair<UINT, WPARAM>> keysAtLoss;
    platform::hooks::SetFocusLostHook([&](HWND hwnd) {
        EXPECT_EQ(hwnd, w);
        // Copies the key messages delivered up to the moment the hook runs, which shows where the
        // loss sits in the queue.
        keysAtLoss = g_keys;
    });
    platform::headless::KeyDown('A');
    platform::headless::LoseFocus(w);
    platform::headless::KeyUp('A');
    // LoseFocus only queues the loss, so before the Pump the hook has run for nothing.
    EXPECT_TRUE(keysAtLoss.empty()) << "nothing is heard before the dispatch";
    Pump();
    // Only the key-down queued before the loss had reached the window when the hook ran. The
    // key-up behind it came later.
    EXPECT_EQ(keysAtLoss, (std::vector<std::pair<UINT, WPARAM>>{{WM_KEYDOWN, 'A'}}));
    EXPECT_EQ(g_keys, (std::vector<std::pair<UINT, WPARAM>>{{WM_KEYDOWN, 'A'}, {WM_KEYUP, 'A'}}));
    EXPECT_NE(std::find(g_seen.begin(), g_seen.end(), WM_KILLFOCUS), g_seen.end());
}

}  // namespace
