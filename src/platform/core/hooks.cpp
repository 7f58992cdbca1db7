// The hooks of the program around the game, behind one mutex; each is called with the
// mutex released, so a hook may set hooks.
#include "platform/core/hooks.h"

#include <mutex>

namespace platform::hooks {
namespace {

std::mutex g_mutex;
std::function<bool(HWND, WPARAM, bool)> g_key;
std::function<void(HWND)> g_focusLost;
std::function<void(HWND, const DisplayChange&)> g_display;

template <typename F>
F Copy(const F& hook) {
    std::lock_guard lock(g_mutex);
    return hook;
}

}  // namespace

void SetKeyHook(std::function<bool(HWND, WPARAM, bool)> hook) {
    std::lock_guard lock(g_mutex);
    g_key = std::move(hook);
}

void SetFocusLostHook(std::function<void(HWND)> hook) {
    std::lock_guard lock(g_mutex);
    g_focusLost = std::move(hook);
}

void SetDisplayHook(std::function<void(HWND, const DisplayChange&)> hook) {
    std::lock_guard lock(g_mutex);
    g_display = std::move(hook);
}

bool KeyPressed(HWND hwnd, WPARAM vk, bool repeat) {
    const auto hook = Copy(g_key);
    return hook && hook(hwnd, vk, repeat);
}

void FocusLost(HWND hwnd) {
    if (const auto hook = Copy(g_focusLost)) hook(hwnd);
}

void DisplayChanged(HWND hwnd, const DisplayChange& change) {
    if (const auto hook = Copy(g_display)) hook(hwnd, change);
}

void Reset() {
    std::lock_guard lock(g_mutex);
    g_key = nullptr;
    g_focusLost = nullptr;
    g_display = nullptr;
}

}  // namespace platform::hooks
