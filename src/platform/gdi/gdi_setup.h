// What the platform's start-up and windows ask of the GDI-style drawing code.
#pragma once

#include "platform/core/win_types.h"

namespace platform {

// Forgets every GDI object and client picture (at shut-down and between test cases).
void ResetGdi();
// Forgets the client picture of a window that is being destroyed.
void ForgetWindowGdi(HWND hwnd);

}  // namespace platform
