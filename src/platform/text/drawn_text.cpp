// The observer of drawn texts, guarded for calls from the screen threads; without one a
// drawn text costs a flag's reading.
#include "platform/text/drawn_text.h"

#include <atomic>
#include <mutex>

namespace platform {

namespace {

std::mutex gMutex;
DrawnTextObserver gObserver;
std::atomic<bool> gObserved{false};

}  // namespace

void SetDrawnTextObserver(DrawnTextObserver observer) {
    std::lock_guard lock(gMutex);
    gObserver = std::move(observer);
    gObserved.store(static_cast<bool>(gObserver), std::memory_order_release);
}

void ReportDrawnText(std::string_view bytes) {
    if (!gObserved.load(std::memory_order_acquire)) return;
    std::lock_guard lock(gMutex);
    if (gObserver) gObserver(bytes);
}

}  // namespace platform
