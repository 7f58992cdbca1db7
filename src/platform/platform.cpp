// Start-up and shut-down of the layer: the backend, the clock mode and the tables.
#include "platform/platform.h"

#include <malloc.h>

#include "platform/backend/backend.h"
#include "platform/core/clock.h"
#include "platform/core/hooks.h"
#include "platform/core/options.h"
#include "platform/core/overlay.h"
#include "platform/core/threads.h"
#include "platform/core/window.h"
#include "platform/core/window_internal.h"
#include "platform/gdi/gdi_setup.h"
#include "platform/image/display_fit.h"
#include "platform/present/shown_picture.h"
#include "platform/sound/mci.h"
#include "platform/sound/output.h"

namespace platform {
namespace {

std::unique_ptr<backend::Backend> g_backend;
BackendKind g_kind = BackendKind::Headless;

// What the parts keep for a window let go of as it is destroyed.
void ForgetWindow(HWND hwnd) {
    DropShown(hwnd);
    ForgetWindowGdi(hwnd);
}

}  // namespace

namespace backend {

Backend* Current() { return g_backend.get(); }

void SetCurrent(std::unique_ptr<Backend> next) { g_backend = std::move(next); }

}  // namespace backend

bool Init(BackendKind kind, std::string* why) {
    // One allocator arena for the whole process. Each visit to the front end starts new
    // screen threads; with an arena per thread the pictures and the synthesiser they
    // load and free leave pages resident in arenas that are never trimmed, and resident
    // memory climbed to about twice what one arena holds (a soak: 180 MB against 80 MB).
    mallopt(M_ARENA_MAX, 1);
    Shutdown();
    if (kind == BackendKind::Sdl) {
        auto sdl = backend::MakeSdl(why);
        if (!sdl) return false;
        clock::UseReal();
        backend::SetCurrent(std::move(sdl));
    } else {
        clock::UseVirtual();
        backend::SetCurrent(backend::MakeHeadless());
    }
    g_kind = kind;
    SetWindowForgetter(ForgetWindow);
    if (options::RenderScaleIsAuto()) {
        int width = 0, height = 0;
        if (options::GetDisplay().fullscreen) {
            g_backend->DisplaySize(&width, &height);
        } else {
            g_backend->UsableSize(&width, &height);
        }
        options::SettleAutoRenderScale(AutoRenderScale(width, height));
    }
    sound::StartOutput(kind);
    return true;
}

void Shutdown() {
    // With the windows gone, worker threads that watch their window come to an end.
    ResetWindows();
    ResetShown();
    JoinAllThreads();
    ResetGdi();
    sound::SetMciCommandObserver(nullptr);
    sound::StopOutput();
    backend::SetCurrent(nullptr);
    clock::SetAdvanceHook(nullptr);
    clock::UseReal();
    hooks::Reset();
    overlay::Reset();
}

BackendKind CurrentBackend() { return g_kind; }

void ApplyDisplay() {
    if (backend::Backend* backend = backend::Current()) backend->ApplyDisplay();
}

}  // namespace platform
