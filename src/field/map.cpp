// The grid map.
#include "field/map.h"

// The grid is built by this constructor before main runs.
C_map* map = new C_map();

C_map::C_map() {
    for (int32_t y = 0; y < kRows; ++y) {
        for (int32_t x = 0; x < kColumns; ++x) {
            cells[y][x] = kCellEmpty;
            // The floor row is written again on each pass over y; the result is the same.
            cells[kRows][x] = kCellWall;
        }
        cells[y][kColumns] = kCellWall;
    }
}

void C_map::In(int32_t x, int32_t y, int32_t code) {
    if (x >= 0 && x < kColumns && y >= 0 && y < kRows) cells[y][x] = code;
}

int32_t C_map::Out(int32_t x, int32_t y) const {
    // The bounds are inclusive of 10 and 20, the wall and the floor, which the 21 × 11 array
    // holds.
    if (x < 0 || x > kColumns || y < 0 || y > kRows) return kCellWall;
    return cells[y][x];
}

void C_map::Clear() {
    for (int32_t y = 0; y < kRows; ++y)
        for (int32_t x = 0; x < kColumns; ++x) cells[y][x] = kCellEmpty;
    for (int32_t x = 0; x < kColumns; ++x) cells[kRows][x] = kCellWall;
}

// This writes through In, which skips row 20 and column 10, so the wall and the floor keep their
// 1s.
void MapClear() {
    for (int32_t y = 0; y < kRows; ++y)
        for (int32_t x = 0; x < kColumns; ++x) map->In(x, y, kCellEmpty);
}
