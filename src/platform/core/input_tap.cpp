// The one input tap and the thread it taps.
#include "platform/core/input_tap.h"

#include <mutex>
#include <thread>

namespace platform::input {
namespace {

std::mutex g_mutex;
Tap* g_tap = nullptr;
std::thread::id g_thread;

}  // namespace

void SetTap(Tap* tap) {
    std::lock_guard lock(g_mutex);
    g_tap = tap;
    g_thread = std::this_thread::get_id();
}

Tap* TapHere() {
    std::lock_guard lock(g_mutex);
    return g_tap && g_thread == std::this_thread::get_id() ? g_tap : nullptr;
}

}  // namespace platform::input
