// Front-end pictures: _BITMAP describes one picture loaded from a BMP file, and the
// four functions load it and copy it into the off-screen picture opaquely, with magenta
// left out, or blended at a constant alpha.
#pragma once

#include <cstdint>

#include "frontend/game_window.h"
#include "platform/gdi/gdi.h"

struct _BITMAP {
    HBITMAP handle = nullptr;
    BITMAP info{};                    // filled by the caller with GetObjectA after LoadBMP
    const char* fileName = nullptr;
    int32_t x = 0;
    int32_t y = 0;
    int32_t srcX = 0;
    int32_t srcY = 0;
    int32_t step = 0;                 // horizontal movement per frame
};

// Loads the file named by fileName into handle (null when it cannot be loaded).
void LoadBMP(_BITMAP* bmpdata);
// Copies the whole picture opaquely to (x, 0); y and the source offsets play no part.
void Bitmap(_GameWindow* gameWnd, _BITMAP bitmap);
// Copies the bmWidth x bmHeight part at (srcX, srcY) to (x, y), leaving magenta out.
void Touka1(_GameWindow* gameWnd, _BITMAP bitmap);
// Blends the picture at (x, y) with the constant alpha (255 + imgAlpha) modulo 256.
void Touka2(_GameWindow* gameWnd, _BITMAP bitmap, int32_t imgAlpha);
