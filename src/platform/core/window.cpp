// Windows and the message queue. One queue, read by the thread that created the
// windows; other threads only post. Window procedures are always called without the
// lock held, so they may call back into the layer.
#include "platform/core/window.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <thread>

#include "platform/backend/backend.h"
#include "platform/core/clock.h"
#include "platform/core/hooks.h"
#include "platform/core/input_tap.h"
#include "platform/core/window_internal.h"

namespace {

struct ClassRecord {
    WNDPROC proc = nullptr;
    UINT style = 0;
};

struct WindowRecord {
    WNDPROC proc = nullptr;
    std::string title;
    int x = 0, y = 0, width = 0, height = 0;
    bool visible = false;
    bool paintPending = false;
    uint64_t paintRequests = 0;
};

constexpr size_t kQueueLimit = 10000;

std::mutex g_mutex;
std::map<std::string, ClassRecord> g_classes;
std::map<uintptr_t, WindowRecord> g_windows;
std::deque<MSG> g_queue;
// What the program sends the game from its hooks (PostToGame): ahead of the queue, and
// never taken by the hooks again.
std::deque<MSG> g_forGame;
bool g_quitPosted = false;
int g_quitCode = 0;
uintptr_t g_nextWindowId = 0x10000;
std::thread::id g_windowThread;
void (*g_forget)(HWND) = nullptr;
int g_emptyPolls = 0;
// Keys whose press the key hook kept from the game: their release is kept too.
std::set<std::pair<uintptr_t, WPARAM>> g_keptKeys;
// Wakes a poll that waits for the next message (real clock).
std::condition_variable g_arrived;
// The longest wait of a poll for the next message: short enough for the backend's
// events (read only when a poll runs) to arrive without noticeable delay.
constexpr auto kPollWait = std::chrono::milliseconds(5);

uintptr_t Id(HWND hwnd) { return reinterpret_cast<uintptr_t>(hwnd); }
HWND Handle(uintptr_t id) { return reinterpret_cast<HWND>(id); }

std::string Lower(const char* s) {
    std::string out = s ? s : "";
    for (char& c : out) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    return out;
}

WNDPROC ProcOf(HWND hwnd) {
    std::lock_guard lock(g_mutex);
    auto it = g_windows.find(Id(hwnd));
    return it == g_windows.end() ? nullptr : it->second.proc;
}

int ClientW(const WindowRecord& w) { return std::max(0, w.width - kFrameExtraWidth); }
int ClientH(const WindowRecord& w) { return std::max(0, w.height - kFrameExtraHeight); }

LPARAM SizeParam(int w, int h) { return static_cast<LPARAM>((static_cast<uint32_t>(h) << 16) | (w & 0xFFFF)); }

}  // namespace

ATOM RegisterClassExA(const WNDCLASSEXA* wc) {
    if (!wc || wc->cbSize != sizeof(WNDCLASSEXA) || !wc->lpszClassName || !wc->lpfnWndProc) return 0;
    std::lock_guard lock(g_mutex);
    auto [it, added] = g_classes.emplace(Lower(wc->lpszClassName), ClassRecord{wc->lpfnWndProc, wc->style});
    if (!added) return 0;
    return static_cast<ATOM>(0xC000 + g_classes.size());
}

HWND CreateWindowExA(DWORD, const char* className, const char* windowName, DWORD, int x, int y, int width,
                     int height, HWND, void*, HINSTANCE, void*) {
    uintptr_t id;
    WindowRecord record;
    {
        std::lock_guard lock(g_mutex);
        auto cls = g_classes.find(Lower(className));
        if (cls == g_classes.end()) return nullptr;
        record.proc = cls->second.proc;
        record.title = windowName ? windowName : "";
        record.x = x;
        record.y = y;
        record.width = std::max(0, width);
        record.height = std::max(0, height);
        id = g_nextWindowId;
        g_nextWindowId += 4;
        if (g_windows.empty()) g_windowThread = std::this_thread::get_id();
        g_windows[id] = record;
    }
    auto* backend = platform::backend::Current();
    if (!backend || !backend->OpenWindow(Handle(id), record.title, x, y, ClientW(record), ClientH(record))) {
        std::lock_guard lock(g_mutex);
        g_windows.erase(id);
        return nullptr;
    }
    if (record.proc(Handle(id), WM_CREATE, 0, 0) == -1) {
        DestroyWindow(Handle(id));
        return nullptr;
    }
    return Handle(id);
}

BOOL ShowWindow(HWND hwnd, int cmdShow) {
    bool wasVisible;
    WNDPROC proc;
    {
        std::lock_guard lock(g_mutex);
        auto it = g_windows.find(Id(hwnd));
        if (it == g_windows.end()) return FALSE;
        wasVisible = it->second.visible;
        it->second.visible = cmdShow != SW_HIDE;
        if (it->second.visible) it->second.paintPending = true;
        proc = it->second.proc;
    }
    if (auto* backend = platform::backend::Current()) backend->SetVisible(hwnd, cmdShow != SW_HIDE);
    if (wasVisible != (cmdShow != SW_HIDE)) proc(hwnd, WM_SHOWWINDOW, cmdShow != SW_HIDE, 0);
    return wasVisible ? TRUE : FALSE;
}

BOOL UpdateWindow(HWND hwnd) {
    WNDPROC proc;
    {
        std::lock_guard lock(g_mutex);
        auto it = g_windows.find(Id(hwnd));
        if (it == g_windows.end()) return FALSE;
        if (!it->second.paintPending) return TRUE;
        it->second.paintPending = false;
        proc = it->second.proc;
    }
    proc(hwnd, WM_PAINT, 0, 0);
    return TRUE;
}

BOOL SetWindowPos(HWND hwnd, HWND, int x, int y, int cx, int cy, UINT flags) {
    int cw = 0, ch = 0;
    WNDPROC proc;
    {
        std::lock_guard lock(g_mutex);
        auto it = g_windows.find(Id(hwnd));
        if (it == g_windows.end()) return FALSE;
        WindowRecord& w = it->second;
        if (!(flags & SWP_NOMOVE)) {
            w.x = x;
            w.y = y;
        }
        if (flags & SWP_NOSIZE) return TRUE;
        w.width = std::max(0, cx);
        w.height = std::max(0, cy);
        w.paintPending = true;
        cw = ClientW(w);
        ch = ClientH(w);
        proc = w.proc;
    }
    if (auto* backend = platform::backend::Current()) backend->ResizeClient(hwnd, cw, ch);
    proc(hwnd, WM_SIZE, 0, SizeParam(cw, ch));
    return TRUE;
}

BOOL GetClientRect(HWND hwnd, RECT* rect) {
    std::lock_guard lock(g_mutex);
    auto it = g_windows.find(Id(hwnd));
    if (it == g_windows.end() || !rect) return FALSE;
    *rect = RECT{0, 0, ClientW(it->second), ClientH(it->second)};
    return TRUE;
}

BOOL GetWindowRect(HWND hwnd, RECT* rect) {
    std::lock_guard lock(g_mutex);
    auto it = g_windows.find(Id(hwnd));
    if (it == g_windows.end() || !rect) return FALSE;
    const WindowRecord& w = it->second;
    *rect = RECT{w.x, w.y, w.x + w.width, w.y + w.height};
    return TRUE;
}

BOOL IsWindow(HWND hwnd) {
    std::lock_guard lock(g_mutex);
    return g_windows.count(Id(hwnd)) ? TRUE : FALSE;
}

int GetWindowTextA(HWND hwnd, char* text, int maxCount) {
    std::lock_guard lock(g_mutex);
    auto it = g_windows.find(Id(hwnd));
    if (it == g_windows.end() || !text || maxCount <= 0) return 0;
    const int n = std::min<int>(maxCount - 1, static_cast<int>(it->second.title.size()));
    std::memcpy(text, it->second.title.data(), static_cast<size_t>(n));
    text[n] = '\0';
    return n;
}

BOOL DestroyWindow(HWND hwnd) {
    WNDPROC proc;
    {
        std::lock_guard lock(g_mutex);
        if (!g_windows.count(Id(hwnd)) || std::this_thread::get_id() != g_windowThread) return FALSE;
        proc = g_windows[Id(hwnd)].proc;
    }
    proc(hwnd, WM_DESTROY, 0, 0);
    {
        std::lock_guard lock(g_mutex);
        g_windows.erase(Id(hwnd));
        std::erase_if(g_queue, [&](const MSG& m) { return m.hwnd == hwnd; });
        std::erase_if(g_forGame, [&](const MSG& m) { return m.hwnd == hwnd; });
        std::erase_if(g_keptKeys, [&](const auto& key) { return key.first == Id(hwnd); });
    }
    if (auto forget = g_forget) forget(hwnd);
    if (auto* backend = platform::backend::Current()) backend->CloseWindow(hwnd);
    return TRUE;
}

LRESULT DefWindowProcA(HWND hwnd, UINT msg, WPARAM wParam, LPARAM) {
    switch (msg) {
        case WM_CLOSE:
            DestroyWindow(hwnd);
            return 0;
        case WM_SYSKEYDOWN:
            if (wParam == VK_F4) PostMessageA(hwnd, WM_CLOSE, 0, 0);
            return 0;
        case WM_PAINT:
            ValidateRect(hwnd, nullptr);
            return 0;
        default:
            return 0;
    }
}

namespace {

// A message's time: the clock itself, not the game's reading of it (a replay supplies those).
DWORD Stamp() { return static_cast<DWORD>(platform::clock::NowMs()); }

// How deep the thread is in window procedures: what a procedure sends from inside is the
// game's own doing, not something that reached it from outside.
thread_local int t_procDepth = 0;

// Calls the window's procedure, telling the tap first of a message from outside.
LRESULT CallProc(const MSG& msg) {
    WNDPROC proc = ProcOf(msg.hwnd);
    if (!proc) return 0;
    platform::input::Tap* tap = t_procDepth == 0 ? platform::input::TapHere() : nullptr;
    if (tap && !tap->Supplies()) tap->Delivering(msg);
    ++t_procDepth;
    const LRESULT result = proc(msg.hwnd, msg.message, msg.wParam, msg.lParam);
    --t_procDepth;
    return result;
}

}  // namespace

LRESULT SendMessageA(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    // While a replay supplies the game's messages, nothing from outside reaches it.
    platform::input::Tap* tap = t_procDepth == 0 ? platform::input::TapHere() : nullptr;
    if (tap && tap->Supplies()) return 0;
    return CallProc(MSG{hwnd, msg, wParam, lParam, 0, {0, 0}});
}

namespace {

bool KeptFromGame(const MSG& msg);

// Pops the oldest queued message, if any.
bool PopQueued(MSG* msg) {
    std::lock_guard lock(g_mutex);
    if (g_queue.empty()) return false;
    *msg = g_queue.front();
    g_queue.pop_front();
    return true;
}

// PeekMessageA while the tap supplies the game's messages: the queue's keys go to the
// program's hooks only, a close (or Alt+F4) goes to the game (it ends the run), anything
// else is dropped, as is what the program sends the game; then, unless the tap holds
// the game, the tap's next message.
BOOL PeekSupplied(platform::input::Tap& tap, MSG* msg) {
    for (;;) {
        if (auto* backend = platform::backend::Current()) backend->PumpEvents();
        {
            std::lock_guard lock(g_mutex);
            g_forGame.clear();
        }
        MSG queued;
        while (PopQueued(&queued)) {
            if (queued.message == WM_CLOSE || queued.message == WM_DESTROY) {
                *msg = queued;
                return TRUE;
            }
            if (KeptFromGame(queued)) continue;
            // Alt+F4 closes the window as it does in play.
            if (queued.message == WM_SYSKEYDOWN && queued.wParam == VK_F4) {
                *msg = MSG{queued.hwnd, WM_CLOSE, 0, 0, queued.time, {0, 0}};
                return TRUE;
            }
        }
        if (!tap.Holding()) return tap.NextMessage(msg) ? TRUE : FALSE;
        if (platform::clock::IsVirtual()) {
            platform::clock::SleepUntilUs(platform::clock::NowUs() + 1000);
        } else {
            std::unique_lock lock(g_mutex);
            g_arrived.wait_for(lock, kPollWait, [] { return !g_queue.empty(); });
        }
    }
}

// Takes the first message of `from` that `matches`, if any.
template <typename Matches>
bool TakeFirst(std::deque<MSG>& from, const Matches& matches, UINT removeMsg, MSG* msg) {
    auto it = std::find_if(from.begin(), from.end(), matches);
    if (it == from.end()) return false;
    *msg = *it;
    if (removeMsg & PM_REMOVE) from.erase(it);
    return true;
}

}  // namespace

BOOL PeekMessageA(MSG* msg, HWND hwnd, UINT filterMin, UINT filterMax, UINT removeMsg) {
    if (!msg) return FALSE;
    if (platform::input::Tap* tap = platform::input::TapHere(); tap && tap->Supplies() && (removeMsg & PM_REMOVE))
        return PeekSupplied(*tap, msg);
    const bool windowThread = platform::OnWindowThread();
    if (windowThread) {
        if (auto* backend = platform::backend::Current()) backend->PumpEvents();
    }
    auto matches = [&](const MSG& m) {
        if (hwnd && m.hwnd != hwnd) return false;
        if (filterMin == 0 && filterMax == 0) return true;
        return m.message >= filterMin && m.message <= filterMax;
    };
    bool wait = false;
    for (;;) {
        std::unique_lock lock(g_mutex);
        if (TakeFirst(g_forGame, matches, removeMsg, msg)) {
            g_emptyPolls = 0;
            return TRUE;
        }
        if (TakeFirst(g_queue, matches, removeMsg, msg)) {
            lock.unlock();
            // A key the program keeps costs the game nothing: not even a pass of its loop.
            if ((removeMsg & PM_REMOVE) && KeptFromGame(*msg)) continue;
            lock.lock();
            g_emptyPolls = 0;
            return TRUE;
        }
        if (g_quitPosted && !hwnd) {
            *msg = MSG{nullptr, WM_QUIT, static_cast<WPARAM>(g_quitCode), 0, Stamp(), {0, 0}};
            if (removeMsg & PM_REMOVE) g_quitPosted = false;
            g_emptyPolls = 0;
            return TRUE;
        }
        for (auto& [id, w] : g_windows) {
            if (!w.paintPending || (hwnd && Id(hwnd) != id)) continue;
            if (filterMin || filterMax) {
                if (WM_PAINT < filterMin || WM_PAINT > filterMax) continue;
            }
            if (removeMsg & PM_REMOVE) w.paintPending = false;
            *msg = MSG{Handle(id), WM_PAINT, 0, 0, Stamp(), {0, 0}};
            g_emptyPolls = 0;
            return TRUE;
        }
        // A pure message pump polls again and again: from the second empty poll with
        // nothing shown in between, wait a little for the next message so it does not
        // spin a core.
        wait = windowThread && ++g_emptyPolls >= 2;
        break;
    }
    if (wait) {
        if (platform::clock::IsVirtual()) {
            platform::clock::SleepUntilUs(platform::clock::NowUs() + 1000);
        } else {
            std::unique_lock lock(g_mutex);
            g_arrived.wait_for(lock, kPollWait, [] {
                if (!g_queue.empty() || !g_forGame.empty() || g_quitPosted) return true;
                return std::any_of(g_windows.begin(), g_windows.end(), [](const auto& w) { return w.second.paintPending; });
            });
        }
    }
    return FALSE;
}

namespace {

// Whether a key message is the program's own, never the game's: the press when the key
// hook takes it, and the release of a press it took.
bool KeptFromGame(const MSG& msg) {
    const auto key = std::make_pair(Id(msg.hwnd), msg.wParam);
    if (msg.message == WM_KEYUP || msg.message == WM_SYSKEYUP) {
        std::lock_guard lock(g_mutex);
        return g_keptKeys.erase(key) > 0;
    }
    if (msg.message != WM_KEYDOWN && msg.message != WM_SYSKEYDOWN) return false;
    const bool repeat = (msg.lParam & (LPARAM{1} << 30)) != 0;
    if (!platform::hooks::KeyPressed(msg.hwnd, msg.wParam, repeat)) return false;
    std::lock_guard lock(g_mutex);
    g_keptKeys.insert(key);
    return true;
}

}  // namespace

LRESULT DispatchMessageA(const MSG* msg) {
    if (!msg || !msg->hwnd) return 0;
    if (platform::input::Tap* tap = platform::input::TapHere(); tap && tap->Supplies()) {
        // A supplied message comes with those the game received in the same dispatch.
        const LRESULT result = CallProc(*msg);
        for (MSG more; tap->NextMessage(&more);) CallProc(more);
        return result;
    }
    if (msg->message == WM_KILLFOCUS) platform::hooks::FocusLost(msg->hwnd);
    return CallProc(*msg);
}

BOOL PostToGame(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    std::lock_guard lock(g_mutex);
    if (!g_windows.count(Id(hwnd))) return FALSE;
    g_forGame.push_back(MSG{hwnd, message, wParam, lParam, Stamp(), {0, 0}});
    g_arrived.notify_all();
    return TRUE;
}

BOOL PostMessageA(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    std::lock_guard lock(g_mutex);
    if (hwnd && !g_windows.count(Id(hwnd))) return FALSE;
    if (g_queue.size() >= kQueueLimit) return FALSE;
    g_queue.push_back(MSG{hwnd, message, wParam, lParam, Stamp(), {0, 0}});
    g_arrived.notify_all();
    return TRUE;
}

void PostQuitMessage(int exitCode) {
    std::lock_guard lock(g_mutex);
    g_quitPosted = true;
    g_quitCode = exitCode;
    g_arrived.notify_all();
}

BOOL InvalidateRect(HWND hwnd, const RECT*, BOOL) {
    std::lock_guard lock(g_mutex);
    if (!hwnd) {
        for (auto& [id, w] : g_windows) {
            w.paintPending = true;
            ++w.paintRequests;
        }
        g_arrived.notify_all();
        return TRUE;
    }
    auto it = g_windows.find(Id(hwnd));
    if (it == g_windows.end()) return FALSE;
    it->second.paintPending = true;
    ++it->second.paintRequests;
    g_arrived.notify_all();
    return TRUE;
}

BOOL ValidateRect(HWND hwnd, const RECT*) {
    std::lock_guard lock(g_mutex);
    auto it = g_windows.find(Id(hwnd));
    if (it == g_windows.end()) return FALSE;
    it->second.paintPending = false;
    return TRUE;
}

HMODULE GetModuleHandleA(const char* moduleName) {
    return moduleName ? nullptr : reinterpret_cast<HMODULE>(uintptr_t{0x400000});
}

HICON LoadIconA(HINSTANCE, uintptr_t name) {
    return name == IDI_APPLICATION ? reinterpret_cast<HICON>(uintptr_t{0x10003}) : nullptr;
}

HCURSOR LoadCursorA(HINSTANCE, uintptr_t name) {
    return name == IDC_ARROW ? reinterpret_cast<HCURSOR>(uintptr_t{0x10005}) : nullptr;
}

namespace platform {

void SetWindowForgetter(void (*forget)(HWND)) {
    std::lock_guard lock(g_mutex);
    g_forget = forget;
}

void NoteShown() {
    std::lock_guard lock(g_mutex);
    g_emptyPolls = 0;
}

uint64_t PaintRequestCount(HWND hwnd) {
    std::lock_guard lock(g_mutex);
    auto it = g_windows.find(Id(hwnd));
    return it == g_windows.end() ? 0 : it->second.paintRequests;
}

bool ClientSize(HWND hwnd, int* width, int* height) {
    std::lock_guard lock(g_mutex);
    auto it = g_windows.find(Id(hwnd));
    if (it == g_windows.end()) return false;
    if (width) *width = ClientW(it->second);
    if (height) *height = ClientH(it->second);
    return true;
}

bool OnWindowThread() {
    std::lock_guard lock(g_mutex);
    return g_windows.empty() || std::this_thread::get_id() == g_windowThread;
}

void ClientResized(HWND hwnd, int clientWidth, int clientHeight) {
    WNDPROC proc;
    {
        std::lock_guard lock(g_mutex);
        auto it = g_windows.find(Id(hwnd));
        if (it == g_windows.end()) return;
        it->second.width = clientWidth + kFrameExtraWidth;
        it->second.height = clientHeight + kFrameExtraHeight;
        it->second.paintPending = true;
        proc = it->second.proc;
    }
    proc(hwnd, WM_SIZE, 0, SizeParam(clientWidth, clientHeight));
}

void ResetWindows() {
    std::lock_guard lock(g_mutex);
    g_classes.clear();
    g_windows.clear();
    g_queue.clear();
    g_forGame.clear();
    g_keptKeys.clear();
    g_quitPosted = false;
    g_quitCode = 0;
    g_emptyPolls = 0;
}

}  // namespace platform
