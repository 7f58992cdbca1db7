// _GameWindow: the record the front-end controller shares with the opening and title
// threads: the window to draw for, the memory DC of the off-screen picture, the pacing
// rate, and the fields by which the controller ends each thread and the title shows
// the menu choice. The fields that cross threads are atomic.
#pragma once

#include <atomic>
#include <cstdint>

#include "platform/core/win_types.h"

struct _GameWindow {
    std::atomic<HWND> wnd{nullptr};    // null stops the title thread
    HDC memDC = nullptr;               // the off-screen picture every screen draws into
    int32_t width = 0;
    int32_t height = 0;
    int32_t fps = 0;                   // frame rate of the screen threads
    std::atomic<int32_t> frame{0};     // the opening's frame number
    std::atomic<int32_t> phase{0};     // 0 opening, 1 opening over, 2 title
    std::atomic<int32_t> choice{0};    // 0 start play, 1 end the program
};
