// The one input tap and the thread it taps. The tapped thread keeps the tap in a
// thread-local slot, valid while no later SetTap has been made on any thread, so that
// TapHere, called several times a frame, takes no lock.
#include "platform/core/input_tap.h"

#include <atomic>
#include <mutex>

namespace platform::input {
namespace {

std::mutex g_mutex;
std::atomic<uint64_t> g_setting{0};  // counts the calls of SetTap

thread_local Tap* t_tap = nullptr;
thread_local uint64_t t_setting = 0;

}  // namespace

void SetTap(Tap* tap) {
    std::lock_guard lock(g_mutex);
    const uint64_t setting = g_setting.load(std::memory_order_relaxed) + 1;
    t_tap = tap;
    t_setting = setting;
    g_setting.store(setting, std::memory_order_release);
}

Tap* TapHere() {
    return t_tap && t_setting == g_setting.load(std::memory_order_acquire) ? t_tap : nullptr;
}

}  // namespace platform::input
