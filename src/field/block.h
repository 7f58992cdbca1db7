// Blocks. A BLOCK is an OBJ followed by falling, kind, column and row.
#pragma once

#include <cstdint>

#include "frame/obj.h"
#include "platform/d3d/d3d.h"

// Block kinds 1..6: pixel size and texture number (kind + 13).
constexpr int32_t kBlockKinds = 6;
constexpr int32_t BlockWidth(int32_t kind) { return kind == 3 ? 96 : (kind == 1 || kind == 2) ? 64 : 32; }
constexpr int32_t BlockHeight(int32_t kind) { return kind == 6 ? 96 : 32; }
constexpr int32_t BlockTexture(int32_t kind) { return kind + 13; }
// Pixels a falling block sinks per frame.
constexpr int32_t kBlockFallStep = 4;

class BLOCK : public OBJ {
public:
    int32_t falling;  // 1 while it falls; 0 once landed or stopped
    int32_t kind;     // 1..6, also the code it writes into the grid
    int32_t column;   // grid column of its left cell
    int32_t row;      // grid row of its top cell

    // Constructs the OBJ part only; B_Creat fills the rest.
    BLOCK() = default;

    // One frame: fall, cell step, landing test and the per-kind cell writes.
    void BlockMove();
    // SET with (1, 1), draw with texture number code through zelk::DxFrame_ (which must
    // be set, as it is in the game), Release.
    void Draw(IDirect3DDevice9* lpD3DDEV);

private:
    // Writes code into every cell of the block at its current row.
    void WriteCells(int32_t code);
};

// A falling block of kind `code` in column `x`, row 0; writes the kind into (x, 0) only.
BLOCK B_Creat(int32_t x, int32_t code);
