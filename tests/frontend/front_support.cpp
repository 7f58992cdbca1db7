// The front-end test fixture.
#include "front_support.h"

#include <filesystem>

#include "platform/gdi/gdi.h"
#include "platform/backend/headless.h"
#include "platform/core/window.h"
#include "support/bmp_builder.h"

void FrontTest::SetUp() {
    HeadlessTest::SetUp();
    WNDCLASSEXA wc{};
    wc.cbSize = sizeof(wc);
    wc.lpfnWndProc = DefWindowProcA;
    wc.lpszClassName = "FrontTest";
    ASSERT_NE(RegisterClassExA(&wc), 0);
    hwnd = CreateWindowExA(0, "FrontTest", "", WS_OVERLAPPED, 0, 0, 648, 512, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(hwnd, nullptr);
}

void FrontTest::SetUpRecord() {
    gameWnd.wnd = hwnd;
    // The picture is 645 wide, but Picture() copies only 640 columns, so its last five columns are
    // never read back.
    gameWnd.width = 645;
    gameWnd.height = 480;
    gameWnd.fps = 59;
    gameWnd.phase = 0;
    HDC hdc = GetDC(hwnd);
    HBITMAP bitmap = CreateCompatibleBitmap(hdc, 645, 480);
    gameWnd.memDC = CreateCompatibleDC(hdc);
    SelectObject(gameWnd.memDC, bitmap);
    SelectObject(gameWnd.memDC, GetStockObject(WHITE_PEN));
    SelectObject(gameWnd.memDC, GetStockObject(BLACK_BRUSH));
    SelectObject(gameWnd.memDC, GetStockObject(SYSTEM_FONT));
    // Black text on a transparent background, so the debug lines leave the picture around their
    // glyphs untouched.
    SetTextColor(gameWnd.memDC, 0);
    SetBkMode(gameWnd.memDC, TRANSPARENT);
    ReleaseDC(hwnd, hdc);
}

Surface FrontTest::Picture() {
    PAINTSTRUCT ps;
    HDC paint = BeginPaint(hwnd, &ps);
    // Copying through BeginPaint/EndPaint makes the headless backend record what the window shows,
    // which Shown then returns.
    BitBlt(paint, 0, 0, 640, 480, gameWnd.memDC, 0, 0, SRCCOPY);
    EndPaint(hwnd, &ps);
    Surface out = *platform::headless::Shown(hwnd);
    // The top byte is cleared so each pixel compares equal to the 0xRRGGBB codes the tests expect.
    for (uint32_t& p : out.pixels) p &= 0x00FFFFFFu;
    return out;
}

void FrontTest::WritePicture(const std::string& path, int width, int height,
                             const std::function<uint32_t(int, int)>& colour) {
    // The colour callback is asked for every pixel of the 24-bit BMP written to path.
    WriteFile(path, testbmp::Rgb24(width, height, colour));
}

