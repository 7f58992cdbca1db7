// Enemies.
#include "field/enemy.h"

#include "field/map.h"
#include "frame/dx_frame.h"

namespace {

// Whole-pixel position at a cell boundary (negative values included).
bool AtColumn(float x) { return (static_cast<int32_t>(x) - kGridLeft) % kCellSize == 0; }
// Both tests are true only at whole-pixel grid lines; C++ `%` keeps the sign, so -32 from the grid
// origin still gives 0 and counts as a boundary.
bool AtRow(float y) { return (static_cast<int32_t>(y) - kGridTop) % kCellSize == 0; }

}  // namespace

// x = 63 and y = 105 + 32·19 = 713, the top-left of cell (0, 19). The enemy mark is written only
// when it first arrives in a neighbouring cell.
Enemy E_Creat() {
    Enemy e;
    e.x = static_cast<float>(kGridLeft);
    e.y = static_cast<float>(kGridTop + kCellSize * (kRows - 1));
    e.z = 0.0f;
    e.rhw = 1.0f;
    e.color = 0xFFFFFFFFu;
    e.tu = 0.0f;
    e.tv = 0.0f;
    e.height = kCellSize;
    e.width = kCellSize;
    e.code = kEnemyTexClimb;
    e.vertexBuffer = nullptr;
    e.heading = 0;
    e.state = kEnemyStand;
    e.column = 0;
    e.row = kRows - 1;
    return e;
}

// The rules are tried in a fixed order. For example, an enemy with heading 1 and a free cell below
// drops even if the cell to its right is also free.
void Enemy::EnemyMove() {
    if (state == kEnemyStand) {
        const int32_t c = column;
        const int32_t r = row;
        const int32_t below = map->Out(c, r + 1);
        const int32_t right = map->Out(c + 1, r);
        const int32_t above = map->Out(c, r - 1);
        if (Free(below) && heading == 1) {
            state = kEnemyDrop;
        } else if (Free(right)) {
            state = kEnemyRight;
            heading = 1;
        } else if (Solid(above)) {
            state = kEnemyLeft;
            heading = 2;
        } else if (Free(above)) {
            state = kEnemyClimb;
            heading = 2;
        }
        // In column 0 under a solid cell: drop instead of walking left.
        if (c <= 0 && Solid(map->Out(0, r - 1))) {
            state = kEnemyDrop;
            heading = 1;
        }
        // A drop keeps the picture it had. A code outside both Solid and Free leaves the enemy
        // standing with its old picture.
        if (state == kEnemyRight) code = kEnemyTexRight;
        else if (state == kEnemyClimb) code = kEnemyTexClimb;
        else if (state == kEnemyLeft) code = kEnemyTexLeft;
    } else if (state == kEnemyDying) {
        // From picture 5 it takes eight frames to reach 13, and one more frame to become dead.
        if (code < kEnemyTexLast) ++code;
        else state = kEnemyDead;
    }

    switch (state) {
    // Speeds: right 1 px per frame is 32 frames per cell; climbing is also 32; left 2 px is 16; a
    // drop of 4 px is 8 frames.
    case kEnemyRight:
        x += 1.0f;
        if (AtColumn(x)) {
            // The mark moves by emptying the old cell and then marking the new one; In drops
            // writes outside the playable area.
            map->In(column, row, kCellEmpty);
            ++column;
            map->In(column, row, kCellEnemy);
            state = kEnemyStand;
        }
        break;
    case kEnemyClimb:
        y -= 1.0f;
        if (AtRow(y)) {
            map->In(column, row, kCellEmpty);
            --row;
            map->In(column, row, kCellEnemy);
            state = kEnemyStand;
        }
        break;
    case kEnemyLeft:
        x -= 2.0f;
        if (AtColumn(x)) {
            map->In(column, row, kCellEmpty);
            --column;
            map->In(column, row, kCellEnemy);
            // Climb from here at once if the cell above is free; else walk on left.
            if (Free(map->Out(column, row - 1))) state = kEnemyClimb;
        }
        break;
    case kEnemyDrop:
        y += 4.0f;
        if (AtRow(y)) {
            map->In(column, row, kCellEmpty);
            ++row;
            map->In(column, row, kCellEnemy);
            state = kEnemyStand;
        }
        break;
    default:  // standing (no rule applied), dying, dead: no movement
        break;
    }
}

void Enemy::Draw(IDirect3DDevice9* lpD3DDEV) {
    SET(1.0f, 1.0f, lpD3DDEV);
    zelk::DxFrame_->Draw(lpD3DDEV, *this);
    Release();
}
