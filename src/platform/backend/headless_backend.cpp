// The headless backend: windows are records holding the last picture shown; events
// come from the test or the scenario runner through platform::headless.
#include <atomic>
#include <map>
#include <memory>
#include <mutex>

#include "platform/backend/backend.h"
#include "platform/core/clock.h"
#include "platform/core/options.h"
#include "platform/backend/headless.h"
#include "platform/core/overlay.h"
#include "platform/image/compose.h"
#include "platform/text/overlay_box.h"
#include "platform/image/scale.h"
#include "platform/core/window.h"
#include "platform/core/window_internal.h"

namespace platform::backend {
namespace {

// One window's record. Pictures are only stored for tests to read, never displayed.
struct HeadlessWindow {
    int clientWidth = 0;
    int clientHeight = 0;
    bool visible = false;
    // Counts every Show, including a picture shown again.
    uint64_t shownCount = 0;
    // Held weakly: a window copies the picture it shows before changing it while anyone
    // else holds it.
    std::weak_ptr<const Surface> shown;
    Damage damage;  // what the last picture said of itself
};

class Headless;
// The single live instance, which the free functions below reach. Each of them does nothing, or
// returns an empty value, when it is null.
Headless* g_headless = nullptr;

class Headless : public Backend {
public:
    Headless() { g_headless = this; }
    // Clears the pointer only if it still names this instance, so destroying an older backend does
    // not unregister a newer one.
    ~Headless() override {
        if (g_headless == this) g_headless = nullptr;
    }

    // The record starts hidden with nothing shown. Appending the id to order makes it the window
    // that MainWindow returns.
    bool OpenWindow(HWND id, const std::string&, int, int, int clientWidth, int clientHeight) override {
        std::lock_guard lock(mutex);
        windows[id] = HeadlessWindow{clientWidth, clientHeight, false, 0, {}, {}};
        order.push_back(id);
        return true;
    }
    void CloseWindow(HWND id) override {
        std::lock_guard lock(mutex);
        windows.erase(id);
        // std::erase removes every entry equal to id, so MainWindow falls back to the latest
        // window that is still open.
        std::erase(order, id);
    }
    void SetVisible(HWND id, bool visible) override {
        std::lock_guard lock(mutex);
        if (auto it = windows.find(id); it != windows.end()) it->second.visible = visible;
    }
    void ResizeClient(HWND id, int clientWidth, int clientHeight) override {
        std::lock_guard lock(mutex);
        if (auto it = windows.find(id); it != windows.end()) {
            it->second.clientWidth = clientWidth;
            it->second.clientHeight = clientHeight;
        }
    }
    // The hook is copied under the lock and called after the lock is released, so a hook may call
    // Shown or ShownCount, which take the same mutex, without deadlocking.
    void Show(HWND id, std::shared_ptr<const Surface> picture, const Damage& damage) override {
        std::shared_ptr<const std::function<void(HWND)>> hook;
        {
            std::lock_guard lock(mutex);
            auto it = windows.find(id);
            if (it == windows.end()) return;
            it->second.shown = picture;
            it->second.damage = damage;
            ++it->second.shownCount;
            hook = showHook;
        }
        if (hook) (*hook)(id);
    }
    void PumpEvents() override {
        // exchange(0) makes a stall apply to one poll only. No events arise here, because tests
        // post them directly as messages.
        const DWORD stall = stallMs.exchange(0);
        if (stall) Sleep(stall);
    }
    // A fixed display. UsableSize is not overridden, so it reports the same size.
    void DisplaySize(int* width, int* height) override {
        *width = 1280;
        *height = 1024;
    }
    bool CanMakeDevices() override { return !refuseDevices.load(); }

    std::mutex mutex;
    std::atomic<DWORD> stallMs{0};
    std::atomic<bool> refuseDevices{false};
    // Shared, so that a show holds the hook without copying it.
    std::shared_ptr<const std::function<void(HWND)>> showHook;
    std::map<HWND, HeadlessWindow> windows;
    // Ids in the order they were opened; the last entry is the main window.
    std::vector<HWND> order;
};

}  // namespace

std::unique_ptr<Backend> MakeHeadless() { return std::make_unique<Headless>(); }

}  // namespace platform::backend

namespace platform::headless {

using backend::g_headless;

HWND MainWindow() {
    if (!g_headless) return nullptr;
    std::lock_guard lock(g_headless->mutex);
    return g_headless->order.empty() ? nullptr : g_headless->order.back();
}

void KeyDown(WPARAM pressed, bool repeat) {
    const WPARAM vk = options::MapKey(pressed);
    // Bit 0 is a repeat count of 1 and bit 30 marks a repeat; for example, a repeat gives
    // 0x40000001. Alt goes out as a system key.
    const LPARAM lParam = 1 | (repeat ? (LPARAM{1} << 30) : 0);
    PostMessageA(MainWindow(), vk == VK_MENU ? WM_SYSKEYDOWN : WM_KEYDOWN, vk, lParam);
}

void KeyUp(WPARAM pressed) {
    const WPARAM vk = options::MapKey(pressed);
    // Bits 30 and 31 are both set, as for a key that was down and is now released.
    const LPARAM lParam = 1 | (LPARAM{1} << 30) | (LPARAM{1} << 31);
    PostMessageA(MainWindow(), vk == VK_MENU ? WM_SYSKEYUP : WM_KEYUP, vk, lParam);
}

void StallNextPoll(DWORD milliseconds) {
    if (g_headless) g_headless->stallMs.store(milliseconds);
}

void RefuseDevices(bool refuse) {
    if (g_headless) g_headless->refuseDevices.store(refuse);
}

// Only posts the message; the game's handler decides what closing does.
void CloseWindow(HWND hwnd) { PostMessageA(hwnd, WM_CLOSE, 0, 0); }

void LoseFocus(HWND hwnd) {
    if (IsWindow(hwnd)) PostMessageA(hwnd, WM_KILLFOCUS, 0, 0);
}

void ResizeClient(HWND hwnd, int clientWidth, int clientHeight) {
    if (!g_headless || !IsWindow(hwnd)) return;
    g_headless->ResizeClient(hwnd, clientWidth, clientHeight);
    // The record takes the new size first, then the layer hears of it the way it would from a real
    // backend.
    ClientResized(hwnd, clientWidth, clientHeight);
}

std::shared_ptr<const Surface> Shown(HWND hwnd) {
    if (!g_headless) return nullptr;
    std::lock_guard lock(g_headless->mutex);
    auto it = g_headless->windows.find(hwnd);
    // lock() yields null once the window has dropped the picture or no other holder keeps it
    // alive.
    return it == g_headless->windows.end() ? nullptr : it->second.shown.lock();
}

Surface ClientPixels(HWND hwnd) {
    int width = 0, height = 0;
    // A window without a client size gives an empty Surface.
    if (!ClientSize(hwnd, &width, &height)) return Surface();
    auto shown = Shown(hwnd);
    // When nothing is shown, the result is a client-sized surface filled with 0xFF000000u.
    if (!shown) return Surface(width, height, 0xFF000000u);
    return ScaleLinear(*shown, width, height);
}

Surface ClientPixelsWithOverlay(HWND hwnd) {
    Surface client = ClientPixels(hwnd);
    if (client.Empty()) return client;
    // The row stride is the width, because the pixels are packed.
    BlendOver(client.pixels.data(), client.width, client.width, client.height, OverlayBox(overlay::Current().lines));
    return client;
}

void SetShowHook(std::function<void(HWND)> hook) {
    if (!g_headless) return;
    std::lock_guard lock(g_headless->mutex);
    // An empty function stores null, so Show skips the call.
    g_headless->showHook = hook ? std::make_shared<const std::function<void(HWND)>>(std::move(hook)) : nullptr;
}

Damage LastDamage(HWND hwnd) {
    if (!g_headless) return {};
    std::lock_guard lock(g_headless->mutex);
    auto it = g_headless->windows.find(hwnd);
    return it == g_headless->windows.end() ? Damage{} : it->second.damage;
}

uint64_t ShownCount(HWND hwnd) {
    if (!g_headless) return 0;
    std::lock_guard lock(g_headless->mutex);
    auto it = g_headless->windows.find(hwnd);
    return it == g_headless->windows.end() ? 0 : it->second.shownCount;
}

}  // namespace platform::headless
