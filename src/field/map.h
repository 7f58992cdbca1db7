// The grid map. 21 rows of 11 cells: rows 0..19 and columns 0..9 are the
// playable cells, column 10 the right wall and row 20 the floor (both always 1).
// Cell (x, y) lies at window pixel (63 + 32·x, 105 + 32·y).
#pragma once

#include <cstdint>

// Cell geometry on screen, shared by the blocks, the enemies and the game rules.
constexpr int32_t kCellSize = 32;
constexpr int32_t kGridLeft = 63;   // window x of column 0
constexpr int32_t kGridTop = 105;   // window y of row 0
constexpr int32_t kColumns = 10;    // playable columns 0..9; column 10 is the wall
constexpr int32_t kRows = 20;       // playable rows 0..19; row 20 is the floor

// Cell codes.
constexpr int32_t kCellEmpty = 0;
constexpr int32_t kCellWall = 1;    // wall and floor (shared with block kind 1)
constexpr int32_t kCellEnemy = 100;

// The one pair of tests every reader sorts a cell code with.
// Solid: blocks, wall, floor (greater than 0 and less than 99).
constexpr bool Solid(int32_t code) { return code > 0 && code < 99; }
// Free: empty or an enemy's mark; 100 reads exactly like 0.
constexpr bool Free(int32_t code) { return code == kCellEmpty || code == kCellEnemy; }

class C_map {
public:
    // Indexed [row y][column x]. The corner (10, 20) is neither written nor read.
    int32_t cells[kRows + 1][kColumns + 1] = {};

    // Playable cells 0, floor row 1, wall column 1.
    C_map();
    // Stores code in (x, y) when 0 <= x <= 9 and 0 <= y <= 19; drops any other write.
    void In(int32_t x, int32_t y, int32_t code);
    // The code of (x, y) for 0 <= x <= 10 and 0 <= y <= 20. Decided (issue 3): any cell
    // outside the 21 x 11 array reads 1, solid like the wall and the floor, and the
    // array is never read outside its bounds.
    int32_t Out(int32_t x, int32_t y) const;
    // Playable cells 0 and floor 1; the wall column is left as it is. The game does
    // not call it (the level reset uses MapClear).
    void Clear();
};

// The program's one grid, created during static initialisation and never destroyed.
extern C_map* map;

// In(x, y, 0) on map for every row 0..19 (outer) and column 0..9 (inner).
void MapClear();
