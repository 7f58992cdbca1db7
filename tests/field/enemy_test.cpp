// Enemies, stepped frame by frame on the global grid.
#include <vector>

#include "field/enemy.h"
#include "field/map.h"
#include "field_support.h"

namespace {

using EnemyTest = GridTest;

// An enemy standing in cell (c, r).
Enemy EnemyAt(int32_t c, int32_t r, int8_t heading) {
    Enemy e = E_Creat();
    e.x = static_cast<float>(kGridLeft + kCellSize * c);
    e.y = static_cast<float>(kGridTop + kCellSize * r);
    e.column = c;
    e.row = r;
    e.heading = heading;
    return e;
}

struct Arrival {
    int frame;
    int32_t column;
    int32_t row;
    bool operator==(const Arrival&) const = default;
};

void PrintTo(const Arrival& a, std::ostream* os) {
    *os << "frame " << a.frame << " (" << a.column << ", " << a.row << ")";
}

// Steps the enemy `frames` times and lists every change of its cell.
std::vector<Arrival> Walk(Enemy& e, int frames) {
    std::vector<Arrival> out;
    for (int f = 1; f <= frames; ++f) {
        const int32_t c = e.column, r = e.row;
        e.EnemyMove();
        if (e.column != c || e.row != r) out.push_back({f, e.column, e.row});
    }
    return out;
}

}  // namespace

TEST_F(EnemyTest, NewEnemyStandsInTheBottomLeftCellAndWritesNothing) {
    const Enemy e = E_Creat();
    EXPECT_EQ(e.x, 63.0f);
    EXPECT_EQ(e.y, 713.0f);
    EXPECT_EQ(e.z, 0.0f);
    EXPECT_EQ(e.rhw, 1.0f);
    EXPECT_EQ(e.width, 32);
    EXPECT_EQ(e.height, 32);
    EXPECT_EQ(e.color, 0xFFFFFFFFu);
    EXPECT_EQ(e.tu, 0.0f);
    EXPECT_EQ(e.tv, 0.0f);
    EXPECT_EQ(e.code, 4);
    EXPECT_EQ(e.vertexBuffer, nullptr);
    EXPECT_EQ(e.heading, 0);
    EXPECT_EQ(e.state, 0);
    EXPECT_EQ(e.column, 0);
    EXPECT_EQ(e.row, 19);
    EXPECT_TRUE(AllPlayableCellsAre(0));
}

// Empty cells and cells holding 100 give the same walk: 288 frames right along the
// ground floor, then 608 up column 9, arriving in (9, 0) in frame 896.
class EnemyEmptyGridTest : public GridTest, public ::testing::WithParamInterface<int32_t> {};

TEST_P(EnemyEmptyGridTest, ReachesTopRightInFrame896) {
    for (int32_t y = 0; y < kRows; ++y)
        for (int32_t x = 0; x < kColumns; ++x) map->In(x, y, GetParam());
    Enemy e = E_Creat();

    e.EnemyMove();
    EXPECT_EQ(e.state, 1);
    EXPECT_EQ(e.heading, 1);
    EXPECT_EQ(e.code, 5);
    EXPECT_EQ(e.x, 64.0f);

    std::vector<Arrival> arrivals = Walk(e, 895);
    arrivals.insert(arrivals.begin(), Arrival{0, 0, 19});
    std::vector<Arrival> expected;
    expected.push_back({0, 0, 19});
    for (int c = 1; c <= 9; ++c) expected.push_back({32 * c - 1, c, 19});  // -1: frame 1 ran above
    for (int r = 18; r >= 0; --r) expected.push_back({288 + 32 * (19 - r) - 1, 9, r});
    EXPECT_EQ(arrivals, expected);

    EXPECT_EQ(e.column, 9);
    EXPECT_EQ(e.row, 0);
    EXPECT_EQ(e.x, 351.0f);
    EXPECT_EQ(e.y, 105.0f);
    EXPECT_EQ(e.state, 0);
    EXPECT_EQ(e.heading, 2);
    EXPECT_EQ(e.code, 4);
    EXPECT_EQ(map->Out(9, 0), 100);
    // Every cell it walked through was cleared on leaving.
    EXPECT_EQ(map->Out(0, 19), 0);
    EXPECT_EQ(map->Out(9, 19), 0);
    EXPECT_EQ(map->Out(9, 1), 0);
}

INSTANTIATE_TEST_SUITE_P(EmptyOrEnemyMarks, EnemyEmptyGridTest, ::testing::Values(0, 100));

TEST_F(EnemyTest, StepsTheGridCellByCell) {
    Enemy e = E_Creat();
    for (int f = 1; f <= 31; ++f) e.EnemyMove();
    EXPECT_EQ(e.x, 94.0f);
    EXPECT_EQ(e.column, 0);  // the grid learns of the move on arrival only
    EXPECT_TRUE(AllPlayableCellsAre(0));
    e.EnemyMove();
    EXPECT_EQ(e.column, 1);
    EXPECT_EQ(e.state, 0);
    EXPECT_EQ(map->Out(0, 19), 0);
    EXPECT_EQ(map->Out(1, 19), 100);
    // Arrival sets state 0; the next frame decides and moves again.
    e.EnemyMove();
    EXPECT_EQ(e.state, 1);
    EXPECT_EQ(e.x, 96.0f);
}

TEST_F(EnemyTest, ClimbsOverASingleBlockAndDropsBehindIt) {
    map->In(3, 19, 3);
    Enemy e = E_Creat();
    const std::vector<Arrival> expected = {
        {32, 1, 19},   // right
        {64, 2, 19},   // right; (3, 19) is solid
        {96, 2, 18},   // climb
        {128, 3, 18},  // right onto the block
        {160, 4, 18},  // right off its edge
        {168, 4, 19},  // drop: 8 frames
        {200, 5, 19},  // right along the ground floor
    };
    EXPECT_EQ(Walk(e, 200), expected);
    EXPECT_EQ(e.heading, 1);
    EXPECT_EQ(map->Out(3, 19), 3);
    EXPECT_EQ(map->Out(5, 19), 100);
    EXPECT_EQ(map->Out(4, 19), 0);
}

TEST_F(EnemyTest, DropPicksItsStateAndKeepsItsPicture) {
    map->In(3, 19, 3);
    Enemy e = E_Creat();
    Walk(e, 160);
    ASSERT_EQ(e.column, 4);
    ASSERT_EQ(e.row, 18);
    e.code = 6;  // the second walking picture, as after a flip
    e.EnemyMove();
    EXPECT_EQ(e.state, 4);
    EXPECT_EQ(e.heading, 1);
    EXPECT_EQ(e.code, 6);
    EXPECT_EQ(e.y, 109.0f + 32 * 18);
}

TEST_F(EnemyTest, WalksLeftUnderARoofUntilTheCellAboveIsFree) {
    map->In(6, 19, 1);
    for (int32_t c = 3; c <= 5; ++c) map->In(c, 18, 2);
    Enemy e = EnemyAt(5, 19, 1);
    map->In(5, 19, 100);

    e.EnemyMove();
    EXPECT_EQ(e.state, 3);
    EXPECT_EQ(e.heading, 2);
    EXPECT_EQ(e.code, 7);
    EXPECT_EQ(e.x, 221.0f);
    for (int f = 2; f <= 15; ++f) e.EnemyMove();
    EXPECT_EQ(e.x, 193.0f);
    EXPECT_EQ(e.column, 5);
    e.EnemyMove();  // frame 16: in (4, 19), roof above: walks on
    EXPECT_EQ(e.column, 4);
    EXPECT_EQ(e.state, 3);
    EXPECT_EQ(map->Out(5, 19), 0);
    EXPECT_EQ(map->Out(4, 19), 100);
    for (int f = 17; f <= 48; ++f) e.EnemyMove();
    // Frame 48: in (2, 19) with a free cell above it climbs at once, keeping its
    // heading 2 and its walking-left picture.
    EXPECT_EQ(e.column, 2);
    EXPECT_EQ(e.x, 127.0f);
    EXPECT_EQ(e.state, 2);
    EXPECT_EQ(e.heading, 2);
    EXPECT_EQ(e.code, 7);
    EXPECT_EQ(e.y, 713.0f);
    const std::vector<Arrival> expected = {{32, 2, 18}};  // frames 49..80
    EXPECT_EQ(Walk(e, 32), expected);
    // In (2, 18) it looks right first: (3, 18) is solid, (2, 17) free, so it climbs on.
    e.EnemyMove();
    EXPECT_EQ(e.state, 2);
    EXPECT_EQ(e.code, 4);
}

TEST_F(EnemyTest, InColumnZeroUnderASolidCellItDropsInsteadOfWalkingLeft) {
    map->In(0, 17, 2);
    map->In(1, 18, 2);
    Enemy e = EnemyAt(0, 18, 2);
    e.code = 3;
    e.EnemyMove();
    EXPECT_EQ(e.state, 4);
    EXPECT_EQ(e.heading, 1);
    EXPECT_EQ(e.code, 3);  // dropping leaves the picture
    EXPECT_EQ(e.x, 63.0f);
    EXPECT_EQ(e.y, 685.0f);
    const std::vector<Arrival> drop = {{7, 0, 19}};  // frames 2..8
    EXPECT_EQ(Walk(e, 7), drop);
    EXPECT_EQ(map->Out(0, 18), 0);
    EXPECT_EQ(map->Out(0, 19), 100);
    e.EnemyMove();  // (0, 18) is now free above it: it walks right along the floor
    EXPECT_EQ(e.state, 1);
}

// Decided in issue 3: Out answers 1 (solid) outside the array. The column-0 check
// sends an enemy in (0, 19) under a solid cell into the floor row; there row 21 below
// reads solid, so it climbs back, and it goes on dropping and climbing in column 0.
TEST_F(EnemyTest, ColumnZeroCheckSendsItIntoTheFloorRowAndItClimbsBack) {
    map->In(0, 18, 6);
    Enemy e = E_Creat();  // its way right is free, yet the check wins
    map->In(0, 19, 100);
    e.EnemyMove();
    EXPECT_EQ(e.state, 4);
    EXPECT_EQ(e.heading, 1);
    EXPECT_EQ(e.code, 4);
    for (int f = 2; f <= 8; ++f) e.EnemyMove();
    EXPECT_EQ(e.row, 20);
    EXPECT_EQ(e.y, 745.0f);
    EXPECT_EQ(e.state, 0);
    EXPECT_EQ(map->Out(0, 19), 0);  // left behind
    EXPECT_EQ(map->Out(0, 20), 1);  // the floor was not written
    e.EnemyMove();                  // frame 9, in (0, 20): below (0, 21) is solid
    EXPECT_EQ(e.state, 2);
    EXPECT_EQ(e.heading, 2);
    EXPECT_EQ(e.y, 744.0f);
    for (int f = 10; f <= 40; ++f) e.EnemyMove();
    EXPECT_EQ(e.row, 19);
    EXPECT_EQ(e.y, 713.0f);
    EXPECT_EQ(map->Out(0, 19), 100);
    e.EnemyMove();  // frame 41: back to the drop
    EXPECT_EQ(e.state, 4);
    const std::vector<Arrival> loop = {{7, 0, 20}, {39, 0, 19}, {47, 0, 20}, {79, 0, 19}};
    EXPECT_EQ(Walk(e, 79), loop);
    EXPECT_EQ(e.column, 0);
    EXPECT_TRUE(WallAndFloorIntact(*map));
}

// An enemy in row 0 sees a solid cell above it (Out answers 1 for row -1): with its way
// right blocked it walks left along row 0, never climbs out, walks past column 0 and
// on to the left while its writes are dropped.
TEST_F(EnemyTest, InRowZeroItWalksLeftPastColumnZeroAndOffTheGrid) {
    map->In(3, 0, 3);
    Enemy e = EnemyAt(2, 0, 2);
    map->In(2, 0, 100);
    e.EnemyMove();
    EXPECT_EQ(e.state, 3);
    EXPECT_EQ(e.heading, 2);
    EXPECT_EQ(e.code, 7);
    const std::vector<Arrival> expected = {{15, 1, 0}, {31, 0, 0}, {47, -1, 0}, {63, -2, 0}, {79, -3, 0}};
    EXPECT_EQ(Walk(e, 79), expected);
    EXPECT_EQ(e.state, 3);
    EXPECT_EQ(e.x, 63.0f - 96.0f);
    EXPECT_EQ(e.y, 105.0f);
    // (0, 0) was cleared when it left; nothing was written outside.
    map->In(3, 0, 0);
    EXPECT_TRUE(AllPlayableCellsAre(0));
    EXPECT_TRUE(WallAndFloorIntact(*map));
}

// Walking left under a roof that reaches column 0: no decision is taken on the way,
// so the column-0 check does not stop it, and column -1 reads solid above.
TEST_F(EnemyTest, UnderARoofToColumnZeroItWalksOffTheGridToTheLeft) {
    map->In(3, 19, 1);
    for (int32_t c = 0; c <= 2; ++c) map->In(c, 18, 2);
    Enemy e = EnemyAt(2, 19, 1);
    e.EnemyMove();
    EXPECT_EQ(e.state, 3);
    const std::vector<Arrival> expected = {{15, 1, 19}, {31, 0, 19}, {47, -1, 19}, {63, -2, 19}};
    EXPECT_EQ(Walk(e, 63), expected);
    EXPECT_EQ(e.state, 3);
    EXPECT_EQ(map->Out(0, 19), 0);
}

TEST_F(EnemyTest, DyingShowsPictures6To13ThenState6InThe9thFrame) {
    Enemy e = EnemyAt(4, 12, 1);
    e.x += 17.0f;  // halfway to the next cell: it stays where it is
    e.state = 5;
    e.code = 5;
    for (int32_t f = 1; f <= 8; ++f) {
        e.EnemyMove();
        EXPECT_EQ(e.code, 5 + f);
        EXPECT_EQ(e.state, 5);
    }
    e.EnemyMove();
    EXPECT_EQ(e.state, 6);
    EXPECT_EQ(e.code, 13);
    e.EnemyMove();  // dead: nothing more happens
    EXPECT_EQ(e.state, 6);
    EXPECT_EQ(e.code, 13);
    EXPECT_EQ(e.x, 63.0f + 32 * 4 + 17);
    EXPECT_EQ(e.y, 105.0f + 32 * 12);
    EXPECT_TRUE(AllPlayableCellsAre(0));
}

TEST_F(EnemyTest, TwoEnemiesInOneCellDoNotSeeEachOther) {
    Enemy a = E_Creat();
    Enemy b = E_Creat();
    for (int f = 1; f <= 32; ++f) a.EnemyMove();
    for (int f = 1; f <= 32; ++f) b.EnemyMove();
    EXPECT_EQ(a.column, 1);
    EXPECT_EQ(b.column, 1);
    for (int f = 1; f <= 32; ++f) a.EnemyMove();
    EXPECT_EQ(map->Out(1, 19), 0);  // b still stands there
    EXPECT_EQ(map->Out(2, 19), 100);
}
