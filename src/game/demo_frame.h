// A small frame that shows the building and a target sprite the arrow keys move; it
// stands in for the game frame while that is being built. Every key it receives is
// written to stdout as "WM_KEYDOWN 0xNN", which the real-window test reads.
#pragma once

#include "frame/dx_frame.h"

class DemoFrame : public zelk::DxFrame {
public:
    DemoFrame();
    ~DemoFrame() override;

    LRESULT MsgProc(HWND hwnd, UINT iMsg, WPARAM wParam, LPARAM lParam) override;
    void Idle() override;
    void Draw_User() override;

private:
    OBJ background;
    OBJ target;
    int targetX = 63;
};
