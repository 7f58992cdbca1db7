// Windows and the message queue: window classes, creation and sizing, message
// polling and dispatch, default handling, painting requests, module and resource
// stand-ins. Everything runs on the thread that created the windows, except
// PostMessageA and InvalidateRect, which any thread may call.
#pragma once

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
// With PM_REMOVE, key presses go to the key hook first (platform/core/hooks.h): one it
// takes, and its release, are never returned, so they cost the game's loop nothing.
// What the program posted to the game (PostToGame) comes before the queue.
BOOL PeekMessageA(MSG* msg, HWND hwnd, UINT filterMin, UINT filterMax, UINT removeMsg);
// WM_KILLFOCUS calls the focus-lost hook, then reaches the window procedure.
LRESULT DispatchMessageA(const MSG* msg);
BOOL PostMessageA(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
// A message the program (a hook) sends the game: returned by the next PeekMessageA
// ahead of the queue and never taken by the key hook, so it reaches the game in a
// pass of its loop as the player's own keys do. FALSE for a window that is not there.
BOOL PostToGame(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
void PostQuitMessage(int exitCode);
BOOL InvalidateRect(HWND hwnd, const RECT* rect, BOOL erase);
BOOL ValidateRect(HWND hwnd, const RECT* rect);
int GetWindowTextA(HWND hwnd, char* text, int maxCount);

HMODULE GetModuleHandleA(const char* moduleName);
HICON LoadIconA(HINSTANCE instance, uintptr_t name);
HCURSOR LoadCursorA(HINSTANCE instance, uintptr_t name);
