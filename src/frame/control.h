// zelk::Control: the record that describes the frame's one window.
#pragma once

#include <cstdint>
#include <string>

#include "platform/core/window.h"

namespace zelk {

class Control {
public:
    HWND wnd = nullptr;
    int32_t x = 0;
    int32_t y = 0;
    int32_t width = 0;
    int32_t height = 0;
    std::string title;

    Control();
    ~Control();

    HWND hWnd();
    void hWnd(HWND hWnd);
    int Width();
    int Height();
    // Stores the outer size and resizes the window in place; the device is untouched.
    void SizeSet(int WIDTH, int HEIGHT);
    // Stores the caption; it shows only when the window is created afterwards.
    void TitleSet(std::string TITLE);
};

}  // namespace zelk
