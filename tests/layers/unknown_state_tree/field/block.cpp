// A rules file that keeps a count between calls no replay carries.
#include "field/block.h"

int landed = 0;

void BLOCK_Move() {
    static float speed = 4.0f;
    static constexpr int kRows = 20;
    landed += kRows > 0 ? static_cast<int>(speed) : 0;
}
