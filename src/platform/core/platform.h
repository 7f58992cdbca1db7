// Start-up and shut-down of the platform layer and the choice of backend.
#pragma once

#include <string>

namespace platform {

enum class BackendKind {
    Sdl,       // real window, keyboard, sound and clock
    Headless,  // no window system; virtual clock, injected keys, readable pixels
};

// Starts the layer on the given backend. For Sdl, false means no display can be
// used; *why then holds one line for the player.
bool Init(BackendKind kind, std::string* why = nullptr);
// Ends the layer: windows, queued messages, devices of the backend. Init may follow.
void Shutdown();
BackendKind CurrentBackend();

}  // namespace platform
