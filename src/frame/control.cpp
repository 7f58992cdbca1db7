// zelk::Control: the window record's accessors and its in-place resize.
#include "frame/control.h"

namespace zelk {

Control::Control() = default;

Control::~Control() = default;

HWND Control::hWnd() { return wnd; }

void Control::hWnd(HWND hWnd) { wnd = hWnd; }

int Control::Width() { return width; }

int Control::Height() { return height; }

void Control::SizeSet(int WIDTH, int HEIGHT) {
    width = WIDTH;
    height = HEIGHT;
    SetWindowPos(wnd, nullptr, 0, 0, WIDTH, HEIGHT, SWP_NOMOVE | SWP_NOZORDER);
}

void Control::TitleSet(std::string TITLE) { title = std::move(TITLE); }

}  // namespace zelk
