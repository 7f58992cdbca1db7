// The rectangle a picture is shown in: its proportions kept in any area, centred, with
// black bars on the long sides.
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/image/letterbox.h"

namespace {

using platform::LetterboxRect;
using platform::PlaceRect;

// One row of the table: the picture's own size, the area it must fit, and the rectangle expected
// back.
struct Case {
    const char* what;
    int shapeWidth, shapeHeight, areaWidth, areaHeight;
    PlaceRect expected;
};

// Worked from the rows: 640 x 480 in 1200 x 600 is held by the height, so the width is 600 * 640 /
// 480 = 800 and x is (1200 - 800) / 2 = 200. 572 x 713 in 1200 x 600 gives 481.35, rounded to 481,
// and x = 359. 640 x 480 in 700 x 500 gives 666.67, rounded to 667, and x = 16 with the odd pixel
// on the right. Zero, negative or shapeless inputs give the default PlaceRect.
const Case kCases[] = {
    {"exact size", 640, 480, 640, 480, {0, 0, 640, 480}},
    {"twice the size", 572, 713, 1144, 1426, {0, 0, 1144, 1426}},
    {"front end in a wide window", 640, 480, 1200, 600, {200, 0, 800, 600}},
    {"play in a wide window", 572, 713, 1200, 600, {359, 0, 481, 600}},
    {"play on a wide screen", 572, 713, 1280, 900, {279, 0, 722, 900}},
    {"front end on a wide screen", 640, 480, 1280, 900, {40, 0, 1200, 900}},
    {"front end in a tall window", 640, 480, 400, 900, {0, 300, 400, 300}},
    {"play in a tall window", 572, 713, 572, 1000, {0, 143, 572, 713}},
    {"rounds to the nearest pixel", 640, 480, 700, 500, {16, 0, 667, 500}},
    {"one pixel too wide: the odd pixel goes right", 640, 480, 641, 480, {0, 0, 640, 480}},
    {"one pixel area", 572, 713, 1, 1, {0, 0, 1, 1}},
    {"a wide sliver still shows a pixel", 1000, 1, 3, 3, {0, 1, 3, 1}},
    {"a tall sliver still shows a pixel", 1, 1000, 3, 3, {1, 0, 1, 3}},
    {"huge area", 572, 713, 16384, 16384, {1620, 0, 13144, 16384}},
    {"zero area", 640, 480, 0, 0, {}},
    {"zero width", 640, 480, 0, 480, {}},
    {"zero height", 640, 480, 640, 0, {}},
    {"negative area", 640, 480, -5, 480, {}},
    {"zero shape", 0, 0, 640, 480, {}},
};

TEST(Letterbox, TableOfAreas) {
    for (const Case& c : kCases) {
        const PlaceRect r = LetterboxRect(c.shapeWidth, c.shapeHeight, c.areaWidth, c.areaHeight);
        // The got rectangle is printed field by field beside the row's name, so a failing row
        // shows what came back.
        EXPECT_EQ(r, c.expected) << c.what << ": got " << r.x << "," << r.y << " " << r.width << "x" << r.height;
    }
}

// Over a sweep of areas: the rectangle lies inside, fills one side, is centred to the
// pixel and keeps the shape to within half a pixel on the scaled side.
TEST(Letterbox, EveryAreaKeepsTheShapeCentred) {
    // These are the two picture sizes the table uses.
    const int shapes[][2] = {{572, 713}, {640, 480}};
    for (const auto& shape : shapes) {
        // The steps of 37 and 41 give 41 widths and 37 heights from 1 up, so each shape is tried
        // in 1517 areas.
        for (int aw = 1; aw <= 1500; aw += 37) {
            for (int ah = 1; ah <= 1500; ah += 41) {
                const PlaceRect r = LetterboxRect(shape[0], shape[1], aw, ah);
                // The trace puts the shape and area on every assertion below, and each ASSERT
                // stops the sweep at its first failure.
                SCOPED_TRACE(testing::Message() << shape[0] << "x" << shape[1] << " in " << aw << "x" << ah);
                ASSERT_GE(r.x, 0);
                ASSERT_GE(r.y, 0);
                ASSERT_LE(r.x + r.width, aw);
                ASSERT_LE(r.y + r.height, ah);
                // The rectangle fills the area on at least one side.
                ASSERT_TRUE(r.width == aw || r.height == ah);
                // The margins on the two sides differ by at most one pixel.
                ASSERT_LE(std::abs((aw - r.x - r.width) - r.x), 1);
                ASSERT_LE(std::abs((ah - r.y - r.height) - r.y), 1);
                const double exactWidth = static_cast<double>(r.height) * shape[0] / shape[1];
                const double exactHeight = static_cast<double>(r.width) * shape[1] / shape[0];
                // A one-pixel side is left out of the shape check, since a sliver still shows at
                // least one pixel however far that is from the exact proportion.
                if (r.height == ah && r.width > 1) {
                    ASSERT_LE(std::abs(r.width - exactWidth), 0.5);
                }
                if (r.width == aw && r.height > 1) {
                    ASSERT_LE(std::abs(r.height - exactHeight), 0.5);
                }
            }
        }
    }
}

}  // namespace
