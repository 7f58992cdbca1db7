// Rectangle lists: taking a rectangle out leaves exactly the pixels outside it, in
// rectangles that do not overlap.
#include <gtest/gtest.h>

#include <vector>

#include "platform/image/region.h"

namespace {

// Every rectangle passed to Coverage must lie within this 12 x 12 grid, since it indexes the grid
// without checking bounds.
constexpr int kSize = 12;

// Which of the kSize x kSize pixels the region holds, each counted once per rectangle.
std::vector<int> Coverage(const Region& region) {
    std::vector<int> count(kSize * kSize, 0);
    for (const PixelRect& r : region) {
        for (int y = r.y0; y < r.y1; ++y) {
            for (int x = r.x0; x < r.x1; ++x) ++count[static_cast<size_t>(y * kSize + x)];
        }
    }
    return count;
}

struct Case {
    const char* what;
    Region region;
    PixelRect cut;
};

// Counts are compared pixel by pixel. Inside the cut they must drop to 0, and outside they must
// stay exactly as before, so a piece that is lost or doubled fails. The cases include a cut of
// zero width and one that removes everything.
TEST(Region, SubtractLeavesExactlyThePixelsOutsideTheCut) {
    const Case cases[] = {
        {"a hole in the middle", {{0, 0, 12, 12}}, {3, 4, 7, 9}},
        {"over the left edge", {{2, 2, 10, 10}}, {0, 0, 5, 12}},
        {"over a corner", {{2, 2, 10, 10}}, {8, 8, 12, 12}},
        {"all of it", {{2, 2, 10, 10}, {0, 0, 2, 2}}, {0, 0, 12, 12}},
        {"nothing of it", {{0, 0, 4, 4}}, {6, 6, 9, 9}},
        {"an empty cut", {{0, 0, 4, 4}}, {5, 5, 5, 9}},
        {"across two pieces", {{0, 0, 6, 12}, {6, 0, 12, 3}}, {4, 1, 9, 11}},
        {"a band across", {{0, 0, 12, 12}}, {0, 5, 12, 6}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<int> before = Coverage(c.region);
        Region region = c.region;
        Subtract(&region, c.cut);
        const std::vector<int> after = Coverage(region);
        for (int y = 0; y < kSize; ++y) {
            for (int x = 0; x < kSize; ++x) {
                const bool inCut = x >= c.cut.x0 && x < c.cut.x1 && y >= c.cut.y0 && y < c.cut.y1;
                const size_t i = static_cast<size_t>(y * kSize + x);
                EXPECT_EQ(after[i], inCut ? 0 : before[i]) << x << "," << y;
            }
        }
        // Subtracting must not leave rectangles with no pixels.
        for (const PixelRect& r : region) EXPECT_FALSE(r.Empty());
    }
}

TEST(Region, RowsOfMarksTheRowsItsRectanglesCross) {
    const Region region = {{0, 1, 3, 3}, {5, 6, 8, 7}, {0, 10, 4, 20}};
    // A rectangle's y1 is exclusive: {0, 1, 3, 3} marks rows 1 and 2, and {5, 6, 8, 7} marks row
    // 6. The rectangle reaching row 20 marks only rows 10 and 11, because the result has 12 rows.
    const std::vector<uint8_t> rows = RowsOf(region, 12);
    const std::vector<uint8_t> expected = {0, 1, 1, 0, 0, 0, 1, 0, 0, 0, 1, 1};
    EXPECT_EQ(rows, expected);
}

}  // namespace
