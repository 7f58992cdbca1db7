// Stock drawing objects (brushes, pens, the system font) shared by window classes and
// the GDI-style drawing code.
#pragma once

#include "platform/core/win_types.h"

constexpr int WHITE_BRUSH = 0;
constexpr int BLACK_BRUSH = 4;
constexpr int WHITE_PEN = 6;
constexpr int BLACK_PEN = 7;
constexpr int SYSTEM_FONT = 13;

HGDIOBJ GetStockObject(int index);
