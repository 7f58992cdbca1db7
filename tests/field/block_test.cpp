// Blocks, stepped frame by frame on the global grid.
#include <vector>

#include "field/block.h"
#include "field/map.h"
#include "field_support.h"

namespace {

using BlockTest = GridTest;

// Steps the block until it lands (at most `limit` frames); returns the landing frame.
int FramesToLand(BLOCK& b, int limit = 200) {
    // Frames are counted from 1. The result is the frame on which falling drops to 0, or −1 if
    // that does not happen within limit, and the block is left where it stopped for the caller to
    // inspect.
    for (int f = 1; f <= limit; ++f) {
        b.BlockMove();
        if (b.falling == 0) return f;
    }
    return -1;
}

}  // namespace

TEST_F(BlockTest, CreationSetsTheSpriteAndMarksOnlyTheTopLeftCell) {
    struct Case {
        int32_t kind, column, width, height;
    };
    // Kind, column, then the sprite size: kinds 1 and 2 are 64 × 32, kind 3 is 96 × 32, kinds 4
    // and 5 are 32 × 32, and kind 6 is 32 × 96.
    const Case cases[] = {{1, 4, 64, 32}, {2, 8, 64, 32}, {3, 7, 96, 32}, {4, 0, 32, 32}, {5, 9, 32, 32}, {6, 3, 32, 96}};
    for (const Case& c : cases) {
        MapClear();
        const BLOCK b = B_Creat(c.column, c.kind);
        // x = 63 + 32 × column, e.g. column 4 gives 191, where the kind 1 block below lands.
        EXPECT_EQ(b.x, 63.0f + 32 * c.column);
        EXPECT_EQ(b.y, 105.0f);
        EXPECT_EQ(b.z, 0.0f);
        EXPECT_EQ(b.rhw, 1.0f);
        EXPECT_EQ(b.color, 0xFFFFFFFFu);
        EXPECT_EQ(b.tu, 0.0f);
        EXPECT_EQ(b.tv, 0.0f);
        EXPECT_EQ(b.width, c.width);
        EXPECT_EQ(b.height, c.height);
        EXPECT_EQ(b.code, c.kind + 13);
        EXPECT_EQ(b.vertexBuffer, nullptr);
        EXPECT_EQ(b.falling, 1);
        EXPECT_EQ(b.kind, c.kind);
        EXPECT_EQ(b.column, c.column);
        EXPECT_EQ(b.row, 0);
        // Clearing (column, 0) and then finding every playable cell zero shows that creation marks
        // only the top-left cell, even for wide and tall kinds.
        map->In(c.column, 0, 0);
        EXPECT_TRUE(AllPlayableCellsAre(0)) << "kind " << c.kind;  // (column, 0) only
        EXPECT_EQ(BlockWidth(c.kind), c.width);
        EXPECT_EQ(BlockHeight(c.kind), c.height);
    }
}

// Which cells each kind marks while falling: kinds 1 and 3 on every frame, kinds 2, 5
// and 6 on cell steps only, kind 4 never. Frame 1 shows the first; a mark erased
// after the cell step of frame 8 shows the second (kinds 1 and 3 write it back).
TEST_F(BlockTest, EachKindMarksItsCellsAsItsRowOfTheTableSays) {
    struct Case {
        int32_t kind;
        int32_t markedAfterFrame1;  // cells (3 + i, 0) holding the kind after frame 1
        bool everyFrame;
    };
    // After frame 1 kind 1 marks both cells of its width and kind 3 all three, while the rest mark
    // one; only kinds 1 and 3 rewrite their cells on every frame.
    const Case cases[] = {{1, 2, true}, {2, 1, false}, {3, 3, true}, {4, 1, false}, {5, 1, false}, {6, 1, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        MapClear();
        BLOCK b = B_Creat(3, c.kind);
        b.BlockMove();
        for (int32_t i = 0; i < 3; ++i) EXPECT_EQ(map->Out(3 + i, 0), i < c.markedAfterFrame1 ? c.kind : 0) << i;
        // At 4 pixels a frame, frame 8 completes the first 32-pixel cell step into row 1.
        for (int f = 2; f <= 8; ++f) b.BlockMove();
        // Kind 4 marks nothing after its first cell step.
        const int32_t mark = c.kind == 4 ? 0 : c.kind;
        EXPECT_EQ(map->Out(3, 1), mark);
        map->In(3, 1, 100);  // an enemy steps in
        b.BlockMove();
        EXPECT_EQ(map->Out(3, 1), c.everyFrame ? c.kind : 100);
    }
}

// y = 105 + 4f and row = f / 8: frame 151 reaches y 709 in row 18, and frame 152 lands at 713 in
// row 19, the bottom row.
TEST_F(BlockTest, Kind1MarksEveryFrameAndLandsInFrame152AtY713) {
    BLOCK b = B_Creat(4, 1);
    EXPECT_EQ(map->Out(4, 0), 1);
    EXPECT_EQ(map->Out(5, 0), 0);
    for (int f = 1; f <= 151; ++f) {
        b.BlockMove();
        ASSERT_EQ(b.falling, 1) << f;
        ASSERT_EQ(b.y, 105.0f + 4 * f);
        const int32_t row = f / 8;
        ASSERT_EQ(b.row, row) << f;
        // Both cells of the two-wide block are marked in its current row, and the row it left is
        // cleared behind it.
        ASSERT_EQ(map->Out(4, row), 1) << f;
        ASSERT_EQ(map->Out(5, row), 1) << f;
        if (row > 0) {
            ASSERT_EQ(map->Out(4, row - 1), 0) << f;
        }
    }
    b.BlockMove();
    EXPECT_EQ(b.falling, 0);
    EXPECT_EQ(b.y, 713.0f);
    EXPECT_EQ(b.row, 19);
    EXPECT_EQ(b.x, 191.0f);
    // The landed block re-asserts its cells on every frame, undoing an enemy's write.
    map->In(4, 19, 100);
    b.BlockMove();
    EXPECT_EQ(b.y, 713.0f);
    EXPECT_EQ(map->Out(4, 19), 1);
    EXPECT_EQ(map->Out(5, 19), 1);
    // Once the two landed cells are cleared nothing else is marked, so the fall left no trail.
    map->In(4, 19, 0);
    map->In(5, 19, 0);
    EXPECT_TRUE(AllPlayableCellsAre(0));
}

TEST_F(BlockTest, Kind2MarksOnlyItsFirstCellUntilItsFirstCellStep) {
    BLOCK b = B_Creat(4, 2);
    for (int f = 1; f <= 7; ++f) {
        b.BlockMove();
        EXPECT_EQ(map->Out(4, 0), 2) << f;
        EXPECT_EQ(map->Out(5, 0), 0) << f;
    }
    b.BlockMove();
    EXPECT_EQ(b.row, 1);
    EXPECT_EQ(map->Out(4, 0), 0);
    EXPECT_EQ(map->Out(5, 0), 0);
    EXPECT_EQ(map->Out(4, 1), 2);
    EXPECT_EQ(map->Out(5, 1), 2);
    // Between cell steps an erased mark stays erased (no per-frame writes).
    map->In(5, 1, 100);
    b.BlockMove();
    EXPECT_EQ(map->Out(5, 1), 100);
    // Nine frames have already passed, so landing on frame 152 overall is 143 frames more.
    EXPECT_EQ(FramesToLand(b), 152 - 9);
    EXPECT_EQ(map->Out(4, 19), 2);
    EXPECT_EQ(map->Out(5, 19), 2);
}

TEST_F(BlockTest, Kind6LandsInFrame136WithRow17) {
    BLOCK b = B_Creat(7, 6);
    for (int f = 1; f <= 7; ++f) b.BlockMove();
    // The grid is checked empty apart from (7, 0), which is then written back so that the cell
    // step of frame 8 finds it as it was.
    map->In(7, 0, 0);
    EXPECT_TRUE(AllPlayableCellsAre(0));  // only (7, 0) was marked so far
    map->In(7, 0, 6);
    // The cell step clears row 0 and marks all three cells of the tall block, rows 1 to 3, at
    // once.
    b.BlockMove();
    EXPECT_EQ(map->Out(7, 0), 0);
    EXPECT_EQ(map->Out(7, 1), 6);
    EXPECT_EQ(map->Out(7, 2), 6);
    EXPECT_EQ(map->Out(7, 3), 6);
    // With 8 frames gone, landing on frame 136 = 17 × 8 puts its top in row 17 and its three cells
    // in rows 17 to 19.
    EXPECT_EQ(FramesToLand(b), 136 - 8);
    EXPECT_EQ(b.row, 17);
    EXPECT_EQ(b.y, 105.0f + 32 * 17);
    EXPECT_EQ(map->Out(7, 16), 0);
    EXPECT_EQ(map->Out(7, 17), 6);
    EXPECT_EQ(map->Out(7, 18), 6);
    EXPECT_EQ(map->Out(7, 19), 6);
}

TEST_F(BlockTest, Kind6LandsWithItsBottomCellOnASolidCell) {
    map->In(0, 10, 3);
    BLOCK b = B_Creat(0, 6);
    // A solid cell in row 10 stops the tall block's bottom in row 9, so its top rests in row 7
    // after 7 × 8 = 56 frames.
    EXPECT_EQ(FramesToLand(b), 56);
    EXPECT_EQ(b.row, 7);
    for (int32_t r = 7; r <= 9; ++r) EXPECT_EQ(map->Out(0, r), 6);
}

TEST_F(BlockTest, AWideBlockLandsOnAnyOneSolidCellAndOverhangs) {
    struct Case {
        int32_t kind, column, solidColumn, solidRow;
    };
    const Case cases[] = {{3, 2, 4, 10}, {3, 2, 2, 10}, {3, 7, 8, 3}, {1, 0, 1, 5}, {2, 8, 8, 19}};
    for (const Case& c : cases) {
        MapClear();
        map->In(c.solidColumn, c.solidRow, 1);
        BLOCK b = B_Creat(c.column, c.kind);
        // The block stops one row above the solid cell after 8 frames per row, e.g. solid row 10
        // gives row 9 after 72 frames. The solid cell may lie under any one of its columns: kind 2
        // at column 8 covers columns 8 and 9.
        EXPECT_EQ(FramesToLand(b), 8 * (c.solidRow - 1)) << c.kind << " " << c.column;
        EXPECT_EQ(b.row, c.solidRow - 1);
        EXPECT_EQ(b.y, 105.0f + 32 * (c.solidRow - 1));
        for (int32_t i = 0; i < b.width / 32; ++i) {
            EXPECT_EQ(map->Out(c.column + i, c.solidRow - 1), c.kind);
            if (c.column + i != c.solidColumn) {
                EXPECT_EQ(map->Out(c.column + i, c.solidRow), 0);  // overhang
            }
        }
    }
}

// Kind 4 keeps its creation mark through frame 7 and marks nothing from its first cell step on;
// kind 5 marks (6, f / 8) while falling but clears its cell on landing.
TEST_F(BlockTest, Kinds4And5LeaveNoCode) {
    BLOCK four = B_Creat(3, 4);
    EXPECT_EQ(map->Out(3, 0), 4);
    for (int f = 1; f <= 7; ++f) four.BlockMove();
    EXPECT_EQ(map->Out(3, 0), 4);
    for (int f = 8; f <= 151; ++f) {
        four.BlockMove();
        ASSERT_TRUE(AllPlayableCellsAre(0)) << f;
    }
    four.BlockMove();
    EXPECT_EQ(four.falling, 0);
    EXPECT_EQ(four.row, 19);
    EXPECT_TRUE(AllPlayableCellsAre(0));

    MapClear();
    BLOCK five = B_Creat(6, 5);
    for (int f = 1; f <= 151; ++f) {
        five.BlockMove();
        ASSERT_EQ(map->Out(6, f / 8), 5) << f;
    }
    five.BlockMove();
    EXPECT_EQ(five.falling, 0);
    EXPECT_EQ(five.row, 19);
    EXPECT_TRUE(AllPlayableCellsAre(0));
}

TEST_F(BlockTest, AKind4StoppedByAnEnemyClearsItsCell) {
    BLOCK b = B_Creat(2, 4);
    b.BlockMove();
    b.BlockMove();
    // A block that no longer falls stays where it is: y 113 = 105 + 2 × 4 after the two earlier
    // frames, and its cell is cleared.
    b.falling = 0;  // the rules step stops kind 4 at the first enemy it crushes
    b.BlockMove();
    EXPECT_EQ(b.y, 113.0f);
    EXPECT_TRUE(AllPlayableCellsAre(0));
}

TEST_F(BlockTest, FallsThroughEnemyMarks) {
    for (int32_t r = 0; r < kRows; ++r) {
        map->In(4, r, 100);
        map->In(5, r, 100);
    }
    BLOCK b = B_Creat(4, 1);
    // Cells holding 100 do not stop the fall, so the block lands on frame 152, as it does on an
    // empty grid.
    EXPECT_EQ(FramesToLand(b), 152);
    EXPECT_EQ(b.row, 19);
    EXPECT_EQ(map->Out(4, 19), 1);
    EXPECT_EQ(map->Out(4, 10), 0);  // overwritten by the block on its way, then cleared
    EXPECT_EQ(map->Out(4, 0), 0);
}

TEST_F(BlockTest, OverAColumnFilledToRow1ItLandsAtY109InRow0) {
    struct Case {
        int32_t kind, column, filled;
    };
    // The filled column lies under one of the block's columns, e.g. kind 3 at column 0 covers 0 to
    // 2 and kind 2 at column 8 covers 8 and 9; the first frame moves 4 pixels to y 109, and the
    // block then stops.
    const Case cases[] = {{1, 5, 5}, {1, 5, 6}, {3, 0, 2}, {4, 9, 9}, {6, 1, 1}, {2, 8, 9}};
    for (const Case& c : cases) {
        MapClear();
        const int32_t top = c.kind == 6 ? 3 : 1;  // kind 6 rests on the cell under its bottom
        for (int32_t r = top; r < kRows; ++r) map->In(c.filled, r, 2);
        BLOCK b = B_Creat(c.column, c.kind);
        b.BlockMove();
        EXPECT_EQ(b.falling, 0) << c.kind;
        EXPECT_EQ(b.y, 109.0f);
        EXPECT_EQ(b.row, 0);
        // Kind 4 leaves its cell empty even when it lands in row 0; every other kind marks
        // (column, 0).
        const int32_t mark = c.kind == 4 ? 0 : c.kind;
        EXPECT_EQ(map->Out(c.column, 0), mark);
    }
}
