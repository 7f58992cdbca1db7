// Stands in for the front-end controller until the opening and title screens exist:
// the window waits, blank, until Enter starts play, as the title's "start" item does.
// Built only while src/frontend/controller.cpp, the real controller, is absent.
#include "game/my_frame.h"

LRESULT MyFrame::WindowProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) {
    if (uMsg == WM_KEYDOWN && wParam == VK_RETURN) {
        StartPlay();
        return 0;
    }
    return DefWindowProcA(hWnd, uMsg, wParam, lParam);
}
