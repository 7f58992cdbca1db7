// Windows and the message queue: window classes, creation and sizing, message
// polling and dispatch, default handling, painting requests, module and resource
// stand-ins. Everything runs on the thread that created the windows, except
// PostMessageA and InvalidateRect, which any thread may call.
#pragma once

#include <memory>

#include "platform/image/damage.h"
#include "platform/image/surface.h"
#include "platform/core/win_types.h"

using WNDPROC = LRESULT (*)(HWND, UINT, WPARAM, LPARAM);

struct WNDCLASSEXA {
    UINT cbSize;
    UINT style;
    WNDPROC lpfnWndProc;
    int cbClsExtra;
    int cbWndExtra;
    HINSTANCE hInstance;
    HICON hIcon;
    HCURSOR hCursor;
    HBRUSH hbrBackground;
    const char* lpszMenuName;
    const char* lpszClassName;
    HICON hIconSm;
};

struct MSG {
    HWND hwnd;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    DWORD time;
    POINT pt;
};

ATOM RegisterClassExA(const WNDCLASSEXA* wc);
HWND CreateWindowExA(DWORD exStyle, const char* className, const char* windowName, DWORD style, int x, int y,
                     int width, int height, HWND parent, void* menu, HINSTANCE instance, void* param);
BOOL ShowWindow(HWND hwnd, int cmdShow);
BOOL UpdateWindow(HWND hwnd);
BOOL SetWindowPos(HWND hwnd, HWND insertAfter, int x, int y, int cx, int cy, UINT flags);
BOOL GetClientRect(HWND hwnd, RECT* rect);
BOOL GetWindowRect(HWND hwnd, RECT* rect);
BOOL IsWindow(HWND hwnd);
BOOL DestroyWindow(HWND hwnd);
LRESULT DefWindowProcA(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
LRESULT SendMessageA(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
BOOL PeekMessageA(MSG* msg, HWND hwnd, UINT filterMin, UINT filterMax, UINT removeMsg);
// Key presses go to the key hook first (platform/core/hooks.h); one it takes, and its
// release, never reach the window procedure. WM_KILLFOCUS calls the focus-lost hook,
// then reaches the window procedure.
LRESULT DispatchMessageA(const MSG* msg);
BOOL PostMessageA(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
void PostQuitMessage(int exitCode);
BOOL InvalidateRect(HWND hwnd, const RECT* rect, BOOL erase);
BOOL ValidateRect(HWND hwnd, const RECT* rect);
int GetWindowTextA(HWND hwnd, char* text, int maxCount);

HMODULE GetModuleHandleA(const char* moduleName);
HICON LoadIconA(HINSTANCE instance, uintptr_t name);
HCURSOR LoadCursorA(HINSTANCE instance, uintptr_t name);

namespace platform {

// Called by the device and the painting code: shows a picture in the window's client
// area, scaled to it. A dead window shows nothing. `generation` names what the picture
// holds (a GDI picture generation), or is 0 for a picture shown once. `damage` may say
// which part of it differs from the picture shown before, when the caller knows.
void ShowInClient(HWND hwnd, std::shared_ptr<const Surface> picture, uint64_t generation = 0, Damage damage = {});
// When the window's last picture was the given (nonzero) generation, tells the backend
// it is shown again, hands it nothing new and returns true; false otherwise.
bool ShowAgainInClient(HWND hwnd, uint64_t generation);

// The picture the window showed last, as it was handed to the backend (the game's own
// picture, unscaled), or null when it showed none.
std::shared_ptr<const Surface> LastShown(HWND hwnd);
// How many times InvalidateRect has asked for the window to be painted (a way to tell
// a worker thread's new picture from a repaint).
uint64_t PaintRequestCount(HWND hwnd);

// Client size of a live window, or false.
bool ClientSize(HWND hwnd, int* width, int* height);

// Thread that created the windows (the one whose queue PeekMessageA reads).
bool OnWindowThread();

// Forget every window, class and queued message (used between test cases).
void ResetWindows();

}  // namespace platform
