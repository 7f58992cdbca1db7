// The observer of drawn texts, guarded for calls from the screen threads.
#include "platform/text/drawn_text.h"

#include <mutex>

namespace platform {

namespace {

std::mutex gMutex;
DrawnTextObserver gObserver;

}  // namespace

void SetDrawnTextObserver(DrawnTextObserver observer) {
    std::lock_guard lock(gMutex);
    gObserver = std::move(observer);
}

void ReportDrawnText(std::string_view bytes) {
    std::lock_guard lock(gMutex);
    if (gObserver) gObserver(bytes);
}

}  // namespace platform
