// Worker threads as the game creates them: a start routine with one parameter, an exit
// code that reads STILL_ACTIVE while the thread runs, and a handle to close.
#pragma once

#include <cstddef>

#include "platform/core/win_types.h"

using LPTHREAD_START_ROUTINE = DWORD (*)(void* parameter);

constexpr DWORD STILL_ACTIVE = 259;

HANDLE CreateThread(void* security, size_t stackSize, LPTHREAD_START_ROUTINE start, void* parameter,
                    DWORD creationFlags, DWORD* threadId);
BOOL GetExitCodeThread(HANDLE thread, DWORD* exitCode);
BOOL CloseHandle(HANDLE handle);

namespace platform {

// Waits until every thread made by CreateThread has returned (used at shut-down).
void JoinAllThreads();
// How many threads made by CreateThread are still running their start routine (their
// exit code reads STILL_ACTIVE); for tests that watch threads hand over to each other.
size_t RunningThreadCount();

}  // namespace platform
