// Start-up and shut-down of the platform layer and the choice of backend: the top of
// the layer, which sets up every part of it.
#pragma once

#include <string>

#include "platform/backend/backend_kind.h"

namespace platform {

// Starts the layer on the given backend. For Sdl, false means no display can be
// used; *why then holds one line for the player.
bool Init(BackendKind kind, std::string* why = nullptr);
// Ends the layer: windows, queued messages, devices of the backend. Init may follow.
void Shutdown();
BackendKind CurrentBackend();
// Every open window takes options::GetDisplay() now: fullscreen, its size at the scale
// and the filter (window thread; nothing on the headless backend).
void ApplyDisplay();

}  // namespace platform
