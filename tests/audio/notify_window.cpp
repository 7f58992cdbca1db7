// The notification window of the MCI and player tests.
#include "audio/notify_window.h"

#include "platform/core/clock.h"
#include "platform/core/window.h"

namespace fixtures {
namespace {

// Only hands messages to DefWindowProcA; WaitNotices takes MM_MCINOTIFY straight from the queue,
// so those notices are never dispatched here.
LRESULT Proc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) { return DefWindowProcA(hwnd, msg, wParam, lParam); }

}  // namespace

HWND MakeNotifyWindow() {
    WNDCLASSEXA wc{};
    wc.cbSize = sizeof(wc);
    wc.lpfnWndProc = Proc;
    wc.lpszClassName = "notify";
    RegisterClassExA(&wc);
    return CreateWindowExA(0, "notify", "notify", WS_OVERLAPPED, 0, 0, 100, 100, nullptr, nullptr, nullptr, nullptr);
}

std::vector<Notice> WaitNotices(uint64_t ms) {
    std::vector<Notice> notices;
    const uint64_t end = platform::clock::NowMs() + ms;
    for (;;) {
        MSG msg;
        // Drains every queued notice before checking the time, so a notice posted at the last
        // millisecond is still returned; atMs is the time of that sweep.
        while (PeekMessageA(&msg, nullptr, MM_MCINOTIFY, MM_MCINOTIFY, PM_REMOVE)) {
            notices.push_back(Notice{msg.wParam, platform::clock::NowMs()});
        }
        const uint64_t now = platform::clock::NowMs();
        if (now >= end) return notices;
        // Sleeps one millisecond of virtual time between sweeps.
        platform::clock::SleepUntilMs(now + 1);
    }
}

}  // namespace fixtures
