// Loading front-end pictures and copying them into the off-screen picture: each copy
// selects the picture into a temporary memory DC, makes one GDI copy, and deletes it.
#include "frontend/bitmap_drawing.h"

void LoadBMP(_BITMAP* bmpdata) {
    bmpdata->handle =
        reinterpret_cast<HBITMAP>(LoadImageA(nullptr, bmpdata->fileName, IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE));
}

void Bitmap(_GameWindow* gameWnd, _BITMAP bitmap) {
    HDC hdc = CreateCompatibleDC(nullptr);
    SelectObject(hdc, bitmap.handle);
    BitBlt(gameWnd->memDC, bitmap.x, 0, bitmap.info.bmWidth, bitmap.info.bmHeight, hdc, 0, 0, SRCCOPY);
    DeleteDC(hdc);
}

void Touka1(_GameWindow* gameWnd, _BITMAP bitmap) {
    HDC hdc = CreateCompatibleDC(nullptr);
    SelectObject(hdc, bitmap.handle);
    TransparentBlt(gameWnd->memDC, bitmap.x, bitmap.y, bitmap.info.bmWidth, bitmap.info.bmHeight, hdc, bitmap.srcX,
                   bitmap.srcY, bitmap.info.bmWidth, bitmap.info.bmHeight, RGB(255, 0, 255));
    DeleteDC(hdc);
}

void Touka2(_GameWindow* gameWnd, _BITMAP bitmap, int32_t imgAlpha) {
    HDC hdc = CreateCompatibleDC(nullptr);
    SelectObject(hdc, bitmap.handle);
    BLENDFUNCTION blend;
    blend.BlendOp = AC_SRC_OVER;
    blend.BlendFlags = 0;
    blend.SourceConstantAlpha = static_cast<BYTE>(255 + imgAlpha);
    blend.AlphaFormat = 0;
    AlphaBlend(gameWnd->memDC, bitmap.x, bitmap.y, bitmap.info.bmWidth, bitmap.info.bmHeight, hdc, 0, 0,
               bitmap.info.bmWidth, bitmap.info.bmHeight, blend);
    DeleteDC(hdc);
}
