// The front-end controller MyFrame::WindowProc: while the front end owns the window it
// sets up the off-screen picture, runs the opening thread and then the title thread,
// copies their picture to the window, turns Left, Right and Enter into skipping and
// menu choices, and either ends the program or hands the window over to play.
#include "frontend/controller.h"

#include "audio/music.h"
#include "content/asset_files.h"
#include "frontend/game_window.h"
#include "frontend/opening.h"
#include "frontend/title.h"
#include "game/my_frame.h"
#include "platform/core/clock.h"
#include "platform/gdi/gdi.h"
#include "platform/core/threads.h"

namespace {

// The controller's state for the whole program, shared with CloseFrontEnd.
bool flag = false;        // the set-up has been done for this visit
_GameWindow gameWnd;      // shared with the screen threads
HBITMAP hBitmap = nullptr;
Music music;              // the menu click, alias "kachi"
RECT rect;
HANDLE hand = nullptr;    // the opening thread
HANDLE hand2 = nullptr;   // the title thread

constexpr int kKachiSound = 2;  // "sound/kachi.wav" in the asset list

// Polls the thread's exit code every pollMs until it has ended. A handle that is null
// or closed ends the wait at once.
void WaitForThread(HANDLE thread, DWORD pollMs) {
    DWORD code = 0;
    do {
        Sleep(pollMs);
        code = 0;
        GetExitCodeThread(thread, &code);
    } while (code == STILL_ACTIVE);
}

void StopTitle() {
    DWORD code = 0;
    do {
        gameWnd.wnd = nullptr;
        Sleep(500);
        code = 0;
        GetExitCodeThread(hand2, &code);
    } while (code == STILL_ACTIVE);
    if (hand2 != nullptr) {
        CloseHandle(hand2);
        hand2 = nullptr;
    }
}

// Releases what the set-up made for this visit, once.
void ReleaseVisit() {
    if (gameWnd.memDC == nullptr) return;
    DeleteDC(gameWnd.memDC);
    gameWnd.memDC = nullptr;
    DeleteObject(hBitmap);
    hBitmap = nullptr;
    music.Music_Close("kachi");
}

}  // namespace

void CloseFrontEnd() {
    if (!flag) return;
    gameWnd.wnd = nullptr;  // the opening and the title both end on a null window
    for (HANDLE* thread : {&hand, &hand2}) {
        if (*thread == nullptr) continue;
        WaitForThread(*thread, 10);
        CloseHandle(*thread);
        *thread = nullptr;
    }
    ReleaseVisit();
    flag = false;
}

void StartPlayAtOnce(MyFrame& frame) {
    CloseFrontEnd();
    flag = true;
    frame.StartPlay();
    flag = false;
}

const _GameWindow& FrontEndRecord() { return gameWnd; }

LRESULT MyFrame::WindowProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) {
    if (!flag) {
        gameWnd.wnd = hWnd;
        gameWnd.width = 645;
        gameWnd.height = 480;
        gameWnd.fps = 59;
        gameWnd.phase = 0;

        HDC hdc = GetDC(hWnd);
        hBitmap = CreateCompatibleBitmap(hdc, 645, 480);
        gameWnd.memDC = CreateCompatibleDC(hdc);

        SelectObject(gameWnd.memDC, hBitmap);
        SelectObject(gameWnd.memDC, GetStockObject(WHITE_PEN));
        SelectObject(gameWnd.memDC, GetStockObject(BLACK_BRUSH));
        SelectObject(gameWnd.memDC, GetStockObject(SYSTEM_FONT));
        SetTextColor(gameWnd.memDC, 0);

        music.Music_Open(assets::kSounds[kKachiSound].path, "kachi");

        SetBkMode(gameWnd.memDC, TRANSPARENT);
        ReleaseDC(hWnd, hdc);

        DWORD threadId;
        hand = CreateThread(nullptr, 0, Op, &gameWnd, 0, &threadId);
        flag = true;
    }

    if (gameWnd.phase == 1) {
        WaitForThread(hand, 500);
        CloseHandle(hand);
        hand = nullptr;
        DWORD threadId;
        hand2 = CreateThread(nullptr, 0, TITLE, &gameWnd, 0, &threadId);
        gameWnd.phase += 1;
    }

    switch (uMsg) {
        case WM_PAINT:
            break;
        case WM_KEYDOWN:
            if (wParam == VK_RIGHT && gameWnd.phase > 0) {
                gameWnd.choice = 1;
                music.Music_Play("kachi", gameWnd.wnd);
            } else if (wParam == VK_LEFT && gameWnd.phase > 0) {
                gameWnd.choice = 0;
                music.Music_Play("kachi", gameWnd.wnd);
            } else if (wParam == VK_RETURN) {
                if (gameWnd.phase == 0 && gameWnd.frame > 30) {
                    gameWnd.phase += 1;
                } else if (gameWnd.phase > 0 && gameWnd.choice == 1) {
                    StopTitle();
                    ReleaseVisit();
                    quit = true;
                } else if (gameWnd.phase > 0 && gameWnd.choice == 0) {
                    StopTitle();
                    ReleaseVisit();
                    self->StartPlay();
                    flag = false;
                }
            }
            break;
        case WM_CLOSE:
            // The screen thread is stopped and its picture released before the window
            // and then the frame go away.
            CloseFrontEnd();
            return DefWindowProcA(hWnd, uMsg, wParam, lParam);
        default:
            return DefWindowProcA(hWnd, uMsg, wParam, lParam);
    }

    GetClientRect(hWnd, &rect);
    PAINTSTRUCT ps;
    HDC paint = BeginPaint(hWnd, &ps);
    BitBlt(paint, 0, 0, rect.right, rect.bottom, gameWnd.memDC, 0, 0, SRCCOPY);
    EndPaint(hWnd, &ps);
    return 0;
}
