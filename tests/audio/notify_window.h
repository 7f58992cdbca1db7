// A window on the headless backend that receives MCI notifications, and a way to let
// virtual time pass until they arrive.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/win_types.h"

namespace fixtures {

struct Notice {
    WPARAM code;
    uint64_t atMs;  // virtual time when it was seen (looked for every millisecond)
};

HWND MakeNotifyWindow();
// Lets ms of virtual time pass, looking for MM_MCINOTIFY every millisecond.
std::vector<Notice> WaitNotices(uint64_t ms);

}  // namespace fixtures
