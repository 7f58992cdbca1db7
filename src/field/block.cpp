// Blocks.
#include "field/block.h"

#include "field/map.h"
#include "frame/dx_frame.h"

BLOCK B_Creat(int32_t x, int32_t code) {
    BLOCK b;
    b.column = x;
    b.row = 0;
    b.falling = 1;
    map->In(x, 0, code);
    b.x = static_cast<float>(kCellSize * x + kGridLeft);
    b.y = static_cast<float>(kGridTop);
    b.z = 0.0f;
    b.rhw = 1.0f;
    b.width = BlockWidth(code);
    b.height = BlockHeight(code);
    b.kind = code;
    b.code = BlockTexture(code);
    b.color = 0xFFFFFFFFu;
    b.tu = 0.0f;
    b.tv = 0.0f;
    b.vertexBuffer = nullptr;
    return b;
}

void BLOCK::WriteCells(int32_t value) {
    if (kind == 6) {
        for (int32_t i = 0; i < 3; ++i) map->In(column, row + i, value);
    } else {
        for (int32_t i = 0; i < width / kCellSize; ++i) map->In(column + i, row, value);
    }
}

void BLOCK::BlockMove() {
    const int32_t k = kind;
    if (falling != 0) {
        y += static_cast<float>(kBlockFallStep);
        // Cell step when y has moved a whole cell.
        if ((static_cast<int32_t>(y) - kGridTop) % kCellSize == 0) {
            WriteCells(kCellEmpty);
            ++row;
            WriteCells(k == 4 ? kCellEmpty : k);
        }
        // Landing test with the row as it now stands.
        bool lands = false;
        if (k == 6) {
            lands = Solid(map->Out(column, row + 3)) || row == 17;
        } else {
            for (int32_t i = 0; i < width / kCellSize; ++i)
                if (Solid(map->Out(column + i, row + 1))) lands = true;
            if (row == 19) lands = true;
        }
        if (lands) {
            falling = 0;
            WriteCells((k == 4 || k == 5) ? kCellEmpty : k);
        }
        // Kinds 1 and 3 mark their cells on every frame.
        if (k == 1 || k == 3) WriteCells(k);
    } else {
        // A landed block re-asserts its cells; a stopped kind 4 clears its cell.
        if (k == 1 || k == 2 || k == 3 || k == 6) WriteCells(k);
        else if (k == 4) WriteCells(kCellEmpty);
    }
}

void BLOCK::Draw(IDirect3DDevice9* lpD3DDEV) {
    SET(1.0f, 1.0f, lpD3DDEV);
    zelk::DxFrame_->Draw(lpD3DDEV, *this);
    Release();
}
