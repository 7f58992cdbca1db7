// The hooks of the program around the game, behind one mutex; each is called with the
// mutex released, so a hook may set hooks, and no exception gets out of one.
#include "platform/core/hooks.h"

#include <cstdio>
#include <exception>
#include <mutex>

namespace platform::hooks {
namespace {

std::mutex g_mutex;
std::function<bool(HWND, WPARAM, bool)> g_key;
std::function<bool(HWND, const PadInput&)> g_pad;
std::function<void(HWND)> g_focusLost;
std::function<void(HWND, const DisplayChange&)> g_display;
std::function<void()> g_displayLost;

template <typename F>
F Copy(const F& hook) {
    std::lock_guard lock(g_mutex);
    return hook;
}

// Runs a hook; what it throws is one line on stderr and the hook's result is the default.
template <typename Call>
auto Guarded(const char* what, const Call& call) -> decltype(call()) {
    try {
        return call();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "zubarino: the %s hook failed: %s\n", what, e.what());
    } catch (...) {
        std::fprintf(stderr, "zubarino: the %s hook failed\n", what);
    }
    return decltype(call())();
}

}  // namespace

void SetKeyHook(std::function<bool(HWND, WPARAM, bool)> hook) {
    std::lock_guard lock(g_mutex);
    g_key = std::move(hook);
}

void SetPadHook(std::function<bool(HWND, const PadInput&)> hook) {
    std::lock_guard lock(g_mutex);
    g_pad = std::move(hook);
}

void SetFocusLostHook(std::function<void(HWND)> hook) {
    std::lock_guard lock(g_mutex);
    g_focusLost = std::move(hook);
}

void SetDisplayHook(std::function<void(HWND, const DisplayChange&)> hook) {
    std::lock_guard lock(g_mutex);
    g_display = std::move(hook);
}

void SetDisplayLostHook(std::function<void()> hook) {
    std::lock_guard lock(g_mutex);
    g_displayLost = std::move(hook);
}

bool KeyPressed(HWND hwnd, WPARAM vk, bool repeat) {
    const auto hook = Copy(g_key);
    return hook && Guarded("key", [&] { return hook(hwnd, vk, repeat); });
}

bool PadInputArrived(HWND hwnd, const PadInput& input) {
    const auto hook = Copy(g_pad);
    return hook && Guarded("pad", [&] { return hook(hwnd, input); });
}

void FocusLost(HWND hwnd) {
    if (const auto hook = Copy(g_focusLost)) Guarded("focus", [&] { hook(hwnd); });
}

void DisplayChanged(HWND hwnd, const DisplayChange& change) {
    if (const auto hook = Copy(g_display)) Guarded("display", [&] { hook(hwnd, change); });
}

void DisplayLost() {
    if (const auto hook = Copy(g_displayLost)) Guarded("display lost", [&] { hook(); });
}

void Reset() {
    std::lock_guard lock(g_mutex);
    g_key = nullptr;
    g_pad = nullptr;
    g_focusLost = nullptr;
    g_display = nullptr;
    g_displayLost = nullptr;
}

}  // namespace platform::hooks
