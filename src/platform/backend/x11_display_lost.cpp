// Xlib's I/O error handler: the connection to the X server is gone and every later
// call would fail too, so the process ends here without returning to Xlib.
#include "platform/backend/x11_display_lost.h"

#include <X11/Xlib.h>
#include <unistd.h>

#include <atomic>

#include "platform/core/hooks.h"

namespace platform::backend {
namespace {

std::atomic<bool> g_ending{false};

[[noreturn]] int DisplayLost(Display*) {
    // Each thread inside Xlib may find the connection broken; the first ends the process,
    // the others wait for it.
    if (g_ending.exchange(true)) {
        for (;;) pause();
    }
    hooks::DisplayLost();
    static constexpr char kLine[] =
        "zubarino: the display was lost (the connection to its X server broke); the game ends\n";
    [[maybe_unused]] const ssize_t written = write(STDERR_FILENO, kLine, sizeof kLine - 1);
    _exit(1);
}

}  // namespace

void EndCleanlyOnLostDisplay() {
    XSetIOErrorHandler(DisplayLost);
}

}  // namespace platform::backend
