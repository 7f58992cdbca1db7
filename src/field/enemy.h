// Enemies. An Enemy is an OBJ followed by heading, state, column and row.
#pragma once

#include <cstdint>

#include "frame/obj.h"
#include "platform/d3d/d3d.h"

// Enemy states.
enum : int32_t {
    kEnemyStand = 0,      // standing in its cell; decides this frame
    kEnemyRight = 1,      // walking right, x + 1 per frame
    kEnemyClimb = 2,      // climbing, y - 1 per frame
    kEnemyLeft = 3,       // walking left, x - 2 per frame
    kEnemyDrop = 4,       // dropping down, y + 4 per frame
    kEnemyDying = 5,      // set by the rules step; code + 1 per frame up to 13
    kEnemyDead = 6,       // the rules step removes it in the same frame
};

// Enemy texture numbers in the game's texture list.
constexpr int32_t kEnemyTexClimb = 4;   // climbing, first picture; a new enemy
constexpr int32_t kEnemyTexRight = 5;   // walking right, first picture
constexpr int32_t kEnemyTexLeft = 7;    // walking left, first picture
constexpr int32_t kEnemyTexLast = 13;   // dying, last picture

class Enemy : public OBJ {
public:
    int8_t heading;   // 0 new; 1 after walking right or dropping; 2 after climbing or walking left
    int32_t state;    // kEnemy* above
    int32_t column;   // the cell it last arrived in
    int32_t row;

    // Constructs the OBJ part only; E_Creat fills the rest.
    Enemy() = default;

    // One frame: decide when standing, count the dying pictures, then step.
    void EnemyMove();
    // SET with (1, 1), draw with texture number code through zelk::DxFrame_ (which must
    // be set, as it is in the game), Release.
    void Draw(IDirect3DDevice9* lpD3DDEV);
};

// A new enemy at the top-left of cell (0, 19); writes nothing into the grid.
Enemy E_Creat();
