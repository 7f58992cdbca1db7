// The grid map.
#include <tuple>
#include <vector>

#include "field/map.h"
#include "field_support.h"

TEST(MapTest, NewGridIsEmptyInsideWallAndFloorOutside) {
    const C_map m;
    for (int32_t y = 0; y < kRows; ++y)
        for (int32_t x = 0; x < kColumns; ++x) EXPECT_EQ(m.cells[y][x], 0) << x << "," << y;
    EXPECT_TRUE(WallAndFloorIntact(m));
    // The global grid exists before any test runs and is built the same way.
    ASSERT_NE(map, nullptr);
    EXPECT_TRUE(WallAndFloorIntact(*map));
}

TEST(MapTest, InStoresOnlyPlayableCells) {
    C_map m;
    const C_map before = m;
    // Writes at and beyond the wall and the floor, and left of or above the grid.
    const std::vector<std::tuple<int32_t, int32_t, int32_t>> dropped = {
        {10, 5, 3}, {4, 20, 0}, {-1, 0, 5}, {0, -1, 5}, {10, 20, 7},
        {11, 3, 2}, {3, 21, 2}, {10, 19, 0}, {9, 20, 0}, {-100, 100, 6},
    };
    for (auto [x, y, code] : dropped) m.In(x, y, code);
    for (int32_t y = 0; y <= kRows; ++y)
        for (int32_t x = 0; x <= kColumns; ++x) EXPECT_EQ(m.cells[y][x], before.cells[y][x]) << x << "," << y;

    // The playable corners are writable and read back with Out.
    const std::vector<std::tuple<int32_t, int32_t, int32_t>> kept = {
        {0, 0, 5}, {9, 0, 100}, {0, 19, 6}, {9, 19, 2},
    };
    for (auto [x, y, code] : kept) {
        m.In(x, y, code);
        EXPECT_EQ(m.Out(x, y), code);
        EXPECT_EQ(m.cells[y][x], code);
    }
    EXPECT_TRUE(WallAndFloorIntact(m));
}

TEST(MapTest, OutReadsWallAndFloorAndAnswersSolidOutsideTheArray) {
    const C_map m;
    EXPECT_EQ(m.Out(10, 0), 1);
    EXPECT_EQ(m.Out(10, 19), 1);
    EXPECT_EQ(m.Out(0, 20), 1);
    EXPECT_EQ(m.Out(9, 20), 1);
    // Decided in issue 3: outside the 21 x 11 array Out returns 1 (solid).
    const std::vector<std::pair<int32_t, int32_t>> outside = {
        {0, -1}, {9, -1}, {-1, 0}, {-1, 19}, {0, 21}, {-2, 19}, {11, 0}, {10, 21}, {-1, -1}, {-1000, 5},
    };
    for (auto [x, y] : outside) {
        EXPECT_EQ(m.Out(x, y), 1) << x << "," << y;
        EXPECT_TRUE(Solid(m.Out(x, y)));
    }
}

TEST(MapTest, SolidAndFreeSortEveryCode) {
    struct Case {
        int32_t code;
        bool solid;
        bool free;
    };
    const Case cases[] = {
        {0, false, true}, {1, true, false}, {2, true, false}, {3, true, false},
        {4, true, false}, {5, true, false}, {6, true, false}, {100, false, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Solid(c.code), c.solid) << c.code;
        EXPECT_EQ(Free(c.code), c.free) << c.code;
    }
    // The bounds of the solid test.
    EXPECT_TRUE(Solid(98));
    EXPECT_FALSE(Solid(99));
}

TEST_F(GridTest, MapClearEmptiesPlayableCellsAndKeepsWallAndFloor) {
    for (int32_t y = 0; y < kRows; ++y)
        for (int32_t x = 0; x < kColumns; ++x) map->In(x, y, (x + y) % 2 == 0 ? 100 : 1 + (x + y) % 6);
    MapClear();
    EXPECT_TRUE(AllPlayableCellsAre(0));
    EXPECT_TRUE(WallAndFloorIntact(*map));
}

TEST(MapTest, ClearRestoresFloorAndLeavesTheWallColumn) {
    C_map m;
    m.In(3, 4, 6);
    m.cells[kRows][2] = 0;    // a broken floor cell
    m.cells[5][kColumns] = 7;  // the wall column is not Clear's business
    m.Clear();
    for (int32_t y = 0; y < kRows; ++y)
        for (int32_t x = 0; x < kColumns; ++x) EXPECT_EQ(m.cells[y][x], 0);
    for (int32_t x = 0; x < kColumns; ++x) EXPECT_EQ(m.cells[kRows][x], 1);
    EXPECT_EQ(m.cells[5][kColumns], 7);
}
