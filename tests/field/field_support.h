// Helpers shared by the play-field tests.
#pragma once

#include <gtest/gtest.h>

#include "field/map.h"

// A fixture for cases on the global grid: it starts and ends with MapClear.
class GridTest : public ::testing::Test {
protected:
    void SetUp() override { MapClear(); }
    void TearDown() override { MapClear(); }
};

// Every playable cell of the global grid holds `code`.
inline ::testing::AssertionResult AllPlayableCellsAre(int32_t code) {
    for (int32_t y = 0; y < kRows; ++y)
        for (int32_t x = 0; x < kColumns; ++x)
            if (map->Out(x, y) != code)
                return ::testing::AssertionFailure()
                       << "cell (" << x << ", " << y << ") holds " << map->Out(x, y) << ", expected " << code;
    return ::testing::AssertionSuccess();
}

// The wall column and the floor row hold 1.
inline ::testing::AssertionResult WallAndFloorIntact(const C_map& m) {
    for (int32_t y = 0; y < kRows; ++y)
        if (m.cells[y][kColumns] != 1) return ::testing::AssertionFailure() << "wall row " << y;
    for (int32_t x = 0; x < kColumns; ++x)
        if (m.cells[kRows][x] != 1) return ::testing::AssertionFailure() << "floor column " << x;
    return ::testing::AssertionSuccess();
}
