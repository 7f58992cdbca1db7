// The overlay slots: lines with an end time on the process clock, behind one mutex.
#include "platform/core/overlay.h"

#include <array>
#include <mutex>

#include "platform/core/clock.h"

namespace platform::overlay {
namespace {

// shownAt is the process clock truncated to 32-bit milliseconds.
struct Entry {
    std::vector<std::string> lines;
    DWORD shownAt = 0;
    DWORD durationMs = 0;  // 0: until hidden
    bool live = false;
};

std::mutex g_mutex;
std::array<Entry, kSlots> g_slots;
uint64_t g_generation = 1;
std::vector<bool> g_lastLive;  // which slots Current last saw live, to notice an expiry

// The unsigned subtraction survives wraparound: shownAt 0xFFFFFF00 and now 0x100 give 0x200
// elapsed.
bool Live(const Entry& e, DWORD now) { return e.live && (e.durationMs == 0 || now - e.shownAt < e.durationMs); }

}  // namespace

// The clock is read before the lock is taken. Every Show bumps the generation, even when the lines
// are unchanged.
void Show(Slot slot, std::vector<std::string> lines, DWORD durationMs) {
    const auto now = static_cast<DWORD>(clock::NowMs());
    std::lock_guard lock(g_mutex);
    g_slots[static_cast<size_t>(slot)] = Entry{std::move(lines), now, durationMs, true};
    ++g_generation;
}

// A slot already hidden changes nothing, so the generation stays put.
void Hide(Slot slot) {
    std::lock_guard lock(g_mutex);
    Entry& e = g_slots[static_cast<size_t>(slot)];
    if (!e.live) return;
    e = Entry{};
    ++g_generation;
}

bool Showing(Slot slot) {
    const auto now = static_cast<DWORD>(clock::NowMs());
    std::lock_guard lock(g_mutex);
    return Live(g_slots[static_cast<size_t>(slot)], now);
}

// An expired slot changes no state until Current compares the live set with the one it saw last;
// that comparison is what bumps the generation on an expiry.
Now Current() {
    const auto now = static_cast<DWORD>(clock::NowMs());
    std::lock_guard lock(g_mutex);
    Now result;
    std::vector<bool> live(g_slots.size());
    for (size_t i = 0; i < g_slots.size(); ++i) {
        live[i] = Live(g_slots[i], now);
        if (live[i]) result.lines.insert(result.lines.end(), g_slots[i].lines.begin(), g_slots[i].lines.end());
    }
    if (live != g_lastLive) {
        g_lastLive = live;
        ++g_generation;
    }
    result.generation = g_generation;
    return result;
}

// Clearing g_lastLive makes the next Current see a different live set and bump the generation once
// more.
void Reset() {
    std::lock_guard lock(g_mutex);
    g_slots = {};
    g_lastLive.clear();
    ++g_generation;
}

}  // namespace platform::overlay
