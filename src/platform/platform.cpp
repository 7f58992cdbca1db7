// Start-up and shut-down of the layer: the backend, the clock mode and the tables.
#include "platform/platform.h"

#include "platform/backend/backend.h"
#include "platform/clock.h"
#include "platform/gdi.h"
#include "platform/threads.h"
#include "platform/sound/mci.h"
#include "platform/sound/output.h"
#include "platform/window.h"

namespace platform {
namespace {

std::unique_ptr<backend::Backend> g_backend;
BackendKind g_kind = BackendKind::Headless;

}  // namespace

namespace backend {

Backend* Current() { return g_backend.get(); }

void SetCurrent(std::unique_ptr<Backend> next) { g_backend = std::move(next); }

}  // namespace backend

bool Init(BackendKind kind, std::string* why) {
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
    sound::StartOutput(kind);
    return true;
}

void Shutdown() {
    // With the windows gone, worker threads that watch their window come to an end.
    ResetWindows();
    JoinAllThreads();
    ResetGdi();
    sound::SetMciCommandObserver(nullptr);
    sound::StopOutput();
    backend::SetCurrent(nullptr);
    clock::SetAdvanceHook(nullptr);
    clock::UseReal();
}

BackendKind CurrentBackend() { return g_kind; }

}  // namespace platform
