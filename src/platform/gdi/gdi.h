// GDI-style drawing: device contexts, bitmaps and DIB sections behind checked handles,
// the copies (opaque, colour-keyed, constant-alpha, stretched), filled rectangles, text
// in the system font, and painting a window's client area.
//
// Every picture is a 32-bit XRGB surface, except DIB sections of 8 bits per pixel, which
// keep their indices and colour table and convert on copy. A null, deleted or wrong-kind
// handle makes a call do nothing and return its failure result. Any thread may draw;
// each call holds the pictures it touches for its own duration only, so a copy taken
// while another thread draws may show a half-drawn frame, never torn memory.
#pragma once

#include <cstdarg>

#include "platform/gdi/gdi_stock.h"
#include "platform/core/win_types.h"

struct BITMAP {
    LONG bmType;
    LONG bmWidth;
    LONG bmHeight;
    LONG bmWidthBytes;
    WORD bmPlanes;
    WORD bmBitsPixel;
    void* bmBits;
};

struct BITMAPINFOHEADER {
    DWORD biSize;
    LONG biWidth;
    LONG biHeight;  // positive: rows bottom-up; negative: top-down
    WORD biPlanes;
    WORD biBitCount;
    DWORD biCompression;
    DWORD biSizeImage;
    LONG biXPelsPerMeter;
    LONG biYPelsPerMeter;
    DWORD biClrUsed;
    DWORD biClrImportant;
};

struct RGBQUAD {
    BYTE rgbBlue;
    BYTE rgbGreen;
    BYTE rgbRed;
    BYTE rgbReserved;
};

struct BITMAPINFO {
    BITMAPINFOHEADER bmiHeader;
    RGBQUAD bmiColors[1];  // followed by the rest of the colour table
};

struct BLENDFUNCTION {
    BYTE BlendOp;
    BYTE BlendFlags;
    BYTE SourceConstantAlpha;
    BYTE AlphaFormat;
};

struct PAINTSTRUCT {
    HDC hdc;
    BOOL fErase;
    RECT rcPaint;
    BOOL fRestore;
    BOOL fIncUpdate;
    BYTE rgbReserved[32];
};

constexpr DWORD SRCCOPY = 0x00CC0020;
constexpr UINT IMAGE_BITMAP = 0;
constexpr UINT LR_LOADFROMFILE = 0x0010;
constexpr UINT DIB_RGB_COLORS = 0;
constexpr DWORD BI_RGB = 0;
constexpr int TRANSPARENT = 1;
constexpr int OPAQUE = 2;
constexpr BYTE AC_SRC_OVER = 0x00;
constexpr BYTE AC_SRC_ALPHA = 0x01;
constexpr COLORREF CLR_INVALID = 0xFFFFFFFF;
constexpr UINT OBJ_PEN = 1;
constexpr UINT OBJ_BRUSH = 2;
constexpr UINT OBJ_FONT = 6;
constexpr UINT OBJ_BITMAP = 7;

constexpr COLORREF RGB(BYTE r, BYTE g, BYTE b) {
    return static_cast<COLORREF>(r) | (static_cast<COLORREF>(g) << 8) | (static_cast<COLORREF>(b) << 16);
}

// Device contexts. GetDC of a window draws into its client picture; GetDC of no window
// gives the screen's DC, which only serves to create compatible objects.
HDC GetDC(HWND hwnd);
int ReleaseDC(HWND hwnd, HDC hdc);
HDC CreateCompatibleDC(HDC hdc);
BOOL DeleteDC(HDC hdc);

// Objects. A memory DC starts with a 1 x 1 black bitmap, the white brush, the black pen
// and the system font selected; SelectObject returns the object it replaces.
HBITMAP CreateCompatibleBitmap(HDC hdc, int width, int height);
HBITMAP CreateDIBSection(HDC hdc, const BITMAPINFO* info, UINT usage, void** bits, HANDLE section, DWORD offset);
UINT SetDIBColorTable(HDC hdc, UINT start, UINT count, const RGBQUAD* colours);
// Only bitmap files (IMAGE_BITMAP with LR_LOADFROMFILE) at their own size (cx, cy 0).
HANDLE LoadImageA(HINSTANCE instance, const char* name, UINT type, int cx, int cy, UINT flags);
int GetObjectA(HGDIOBJ object, int size, void* out);
HGDIOBJ SelectObject(HDC hdc, HGDIOBJ object);
// The pen, brush, font or bitmap selected into a DC; null for a DC that does not exist.
HGDIOBJ GetCurrentObject(HDC hdc, UINT type);
BOOL DeleteObject(HGDIOBJ object);

COLORREF SetTextColor(HDC hdc, COLORREF colour);
int SetBkMode(HDC hdc, int mode);

// Drawing. Copies clip to both pictures.
BOOL BitBlt(HDC dest, int x, int y, int width, int height, HDC src, int srcX, int srcY, DWORD rop);
BOOL StretchBlt(HDC dest, int x, int y, int width, int height, HDC src, int srcX, int srcY, int srcWidth,
                int srcHeight, DWORD rop);
// Copies every pixel except those of exactly the transparent colour.
BOOL TransparentBlt(HDC dest, int x, int y, int width, int height, HDC src, int srcX, int srcY, int srcWidth,
                    int srcHeight, UINT transparent);
// Same-size copy at a constant alpha (AC_SRC_OVER, no per-pixel alpha).
BOOL AlphaBlend(HDC dest, int x, int y, int width, int height, HDC src, int srcX, int srcY, int srcWidth,
                int srcHeight, BLENDFUNCTION blend);
// Fills with the selected brush and outlines with the selected pen; right and bottom
// edges excluded.
BOOL Rectangle(HDC hdc, int left, int top, int right, int bottom);
// Draws code page 932 text in the system font, the top of its cell at (x, y).
BOOL TextOutA(HDC hdc, int x, int y, const char* text, int length);

// Painting: BeginPaint gives a DC on the window's client picture, EndPaint shows it.
HDC BeginPaint(HWND hwnd, PAINTSTRUCT* paint);
BOOL EndPaint(HWND hwnd, const PAINTSTRUCT* paint);

// Formats into a buffer of at most 1024 bytes; returns the length written.
int wsprintfA(char* buffer, const char* format, ...) __attribute__((format(printf, 2, 3)));
int lstrlenA(const char* text);
