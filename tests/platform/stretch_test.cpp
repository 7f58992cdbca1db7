// Linear stretching against a reference worked out in floating point: every channel
// within one and a half steps of it (weights come in 1/256 steps and the two passes
// round), for shrinking, enlarging, one-pixel pictures and pictures
// kept at their size (exact copies), and only inside the rectangle asked for; in every
// vector variant the host runs, each exactly as the plain one.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <tuple>
#include <utility>

#include "platform/image/scale.h"
#include "variant_in_use.h"

namespace {

Surface Pattern(int width, int height) {
    Surface s(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const uint32_t r = static_cast<uint32_t>((x * 37 + y * 11) & 255);
            const uint32_t g = static_cast<uint32_t>((x * x + y * 3) & 255);
            const uint32_t b = (x + y) % 7 == 0 ? 255u : static_cast<uint32_t>((y * 53) & 255);
            s.Row(y)[x] = 0xFF000000u | r << 16 | g << 8 | b;
        }
    }
    return s;
}

// Bilinear with centres on centres and clamped edges, in doubles.
double Reference(const Surface& s, int width, int height, int x, int y, int shift) {
    auto at = [&](int px, int py) { return static_cast<double>((s.At(px, py) >> shift) & 255); };
    const double fx = std::clamp((x + 0.5) * s.width / width - 0.5, 0.0, s.width - 1.0);
    const double fy = std::clamp((y + 0.5) * s.height / height - 0.5, 0.0, s.height - 1.0);
    const int x0 = static_cast<int>(fx), y0 = static_cast<int>(fy);
    const int x1 = std::min(x0 + 1, s.width - 1), y1 = std::min(y0 + 1, s.height - 1);
    const double wx = fx - x0, wy = fy - y0;
    return (at(x0, y0) * (1 - wx) + at(x1, y0) * wx) * (1 - wy) + (at(x0, y1) * (1 - wx) + at(x1, y1) * wx) * wy;
}

struct Case {
    int fromW, fromH, toW, toH;
};

class StretchLinear : public ::testing::TestWithParam<std::tuple<Case, platform::simd::Variant>> {};

TEST_P(StretchLinear, EveryChannelCloseToTheReference) {
    const auto [c, variant] = GetParam();
    const VariantInUse use(variant);
    const Surface source = Pattern(c.fromW, c.fromH);
    // A frame of untouched pixels around the rectangle shows nothing is written outside.
    const int pitch = c.toW + 3;
    std::vector<uint32_t> dest(static_cast<size_t>(pitch) * (c.toH + 2), 0x12345678u);
    platform::StretchLinear(source, dest.data() + pitch + 1, pitch, c.toW, c.toH);
    double worst = 0;
    for (int y = 0; y < c.toH + 2; ++y) {
        for (int x = 0; x < pitch; ++x) {
            const uint32_t p = dest[static_cast<size_t>(y) * pitch + x];
            const bool inside = y >= 1 && y <= c.toH && x >= 1 && x <= c.toW;
            if (!inside) {
                ASSERT_EQ(p, 0x12345678u) << x << "," << y;
                continue;
            }
            ASSERT_EQ(p >> 24, 255u);
            for (int shift : {0, 8, 16}) {
                const double expected = Reference(source, c.toW, c.toH, x - 1, y - 1, shift);
                worst = std::max(worst, std::abs(((p >> shift) & 255) - expected));
            }
        }
    }
    EXPECT_LE(worst, 1.5);
}

INSTANTIATE_TEST_SUITE_P(Sizes, StretchLinear,
                         ::testing::Combine(::testing::Values(Case{580, 745, 572, 713}, Case{64, 48, 128, 96},
                                                              Case{37, 23, 100, 71}, Case{100, 71, 37, 23},
                                                              Case{1, 1, 5, 3}, Case{1, 9, 4, 4}, Case{9, 1, 3, 6},
                                                              Case{16, 16, 1, 1},
                                                              // Large enough to be written past the cache,
                                                              // rows starting at every 4-byte offset of 16.
                                                              Case{300, 200, 1202, 875}),
                                            EachHostVariant()),
                         [](const auto& info) {
                             const Case& c = std::get<0>(info.param);
                             return std::to_string(c.fromW) + "x" + std::to_string(c.fromH) + "to" +
                                    std::to_string(c.toW) + "x" + std::to_string(c.toH) + "_" +
                                    platform::simd::Name(std::get<1>(info.param));
                         });

TEST(StretchLinearSameSize, IsAnExactCopy) {
    const Surface source = Pattern(33, 17);
    std::vector<uint32_t> dest(source.pixels.size());
    platform::StretchLinear(source, dest.data(), source.width, source.width, source.height);
    EXPECT_EQ(dest, source.pixels);
}

}  // namespace

namespace {

struct PartCase {
    int fromW, fromH, toW, toH;
    PixelRect part;
};

class StretchPart : public ::testing::TestWithParam<std::tuple<PartCase, platform::simd::Variant>> {};

TEST_P(StretchPart, WritesThePartAsTheWholeStretchDoesAndNothingElse) {
    const auto [c, variant] = GetParam();
    const VariantInUse use(variant);
    const Surface source = Pattern(c.fromW, c.fromH);
    std::vector<uint32_t> whole(static_cast<size_t>(c.toW) * c.toH);
    platform::StretchLinear(source, whole.data(), c.toW, c.toW, c.toH);
    std::vector<uint32_t> part(whole.size(), 0x12345678u);
    platform::StretchLinear(source, part.data(), c.toW, c.toW, c.toH, c.part);
    for (int y = 0; y < c.toH; ++y) {
        for (int x = 0; x < c.toW; ++x) {
            const bool inside = x >= c.part.x0 && x < c.part.x1 && y >= c.part.y0 && y < c.part.y1;
            const size_t at = static_cast<size_t>(y) * c.toW + x;
            ASSERT_EQ(part[at], inside ? whole[at] : 0x12345678u) << x << "," << y;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Parts, StretchPart,
                         ::testing::Combine(::testing::Values(PartCase{580, 745, 572, 713, {100, 200, 163, 251}},
                                                              PartCase{580, 745, 572, 713, {0, 0, 1, 713}},
                                                              PartCase{580, 745, 572, 713, {571, 712, 572, 713}},
                                                              PartCase{37, 23, 100, 71, {-5, 60, 300, 200}},
                                                              PartCase{37, 23, 100, 71, {50, 50, 50, 60}},
                                                              PartCase{300, 200, 1202, 875, {3, 10, 1001, 400}}),
                                            EachHostVariant()));

// Changing the source inside a rectangle changes the stretch only inside the stretched
// area of that rectangle, which stays close to the rectangle's own scaled size.
TEST(StretchedArea, HoldsEveryOutputPixelAChangeInsideTheAreaCanReach) {
    struct Case {
        int fromW, fromH, toW, toH;
        PixelRect changed;
    };
    const Case cases[] = {
        {580, 745, 572, 713, {100, 200, 132, 296}}, {580, 745, 572, 713, {0, 0, 1, 1}},
        {580, 745, 572, 713, {579, 744, 580, 745}}, {1740, 2235, 1716, 2139, {900, 1000, 996, 1288}},
        {64, 48, 128, 96, {10, 10, 11, 11}},         {100, 71, 37, 23, {40, 30, 44, 34}},
    };
    for (const Case& c : cases) {
        Surface before = Pattern(c.fromW, c.fromH);
        Surface after = before;
        for (int y = c.changed.y0; y < c.changed.y1; ++y) {
            for (int x = c.changed.x0; x < c.changed.x1; ++x) after.Row(y)[x] ^= 0x00FFFFFFu;
        }
        const Surface a = platform::ScaleLinear(before, c.toW, c.toH);
        const Surface b = platform::ScaleLinear(after, c.toW, c.toH);
        const PixelRect area = platform::StretchedArea(c.changed, c.fromW, c.fromH, c.toW, c.toH);
        int differing = 0;
        for (int y = 0; y < c.toH; ++y) {
            for (int x = 0; x < c.toW; ++x) {
                if (a.At(x, y) == b.At(x, y)) continue;
                ++differing;
                ASSERT_TRUE(x >= area.x0 && x < area.x1 && y >= area.y0 && y < area.y1)
                    << x << "," << y << " outside the area of " << c.changed.x0 << "," << c.changed.y0;
            }
        }
        EXPECT_GT(differing, 0);
        const double sx = static_cast<double>(c.toW) / c.fromW, sy = static_cast<double>(c.toH) / c.fromH;
        EXPECT_LE(area.x1 - area.x0, (c.changed.x1 - c.changed.x0) * sx + 3);
        EXPECT_LE(area.y1 - area.y0, (c.changed.y1 - c.changed.y0) * sy + 3);
    }
    EXPECT_TRUE(platform::StretchedArea({}, 580, 745, 572, 713).Empty());
}

}  // namespace

namespace {

// Each variant's stretch against the plain one's, pixel for pixel, inside and around the
// rectangle written: widths below, at and around the vector widths, sources narrower
// than a four, shrinking past half (no fours), rows of weight 0, rows starting at every
// 4-byte offset of 16, and stretches large enough to be written past the cache (with a
// source large enough to be read ahead).
class StretchVariant : public ::testing::TestWithParam<platform::simd::Variant> {};

TEST_P(StretchVariant, WritesWhatThePlainVariantWrites) {
    struct Case {
        int fromW, fromH, toW, toH;
        PixelRect part;  // empty: the whole stretch
    };
    std::vector<Case> cases;
    for (int toW : {1, 2, 3, 4, 5, 7, 8, 9, 15, 16, 17, 31, 32, 33}) cases.push_back({13, 7, toW, 9, {}});
    for (const Case& c : std::vector<Case>{{5, 5, 23, 11, {}},
                                           {7, 3, 33, 9, {}},
                                           {100, 71, 37, 23, {}},
                                           {64, 64, 17, 17, {}},
                                           {37, 23, 101, 71, {}},
                                           {10, 10, 30, 30, {}},
                                           {37, 23, 101, 71, {3, 5, 40, 60}},
                                           {300, 200, 1202, 875, {}},
                                           {300, 200, 1202, 875, {3, 10, 1001, 400}},
                                           {1740, 2235, 1716, 2139, {}}}) {
        cases.push_back(c);
    }
    for (const Case& c : cases) {
        const Surface source = Pattern(c.fromW, c.fromH);
        // Every row of a stretch this wide starts elsewhere already: one start will do.
        const int starts = c.toW > 1500 ? 1 : 4;
        for (int offset = 0; offset < starts; ++offset) {
            SCOPED_TRACE(std::to_string(c.fromW) + "x" + std::to_string(c.fromH) + " to " + std::to_string(c.toW) +
                         "x" + std::to_string(c.toH) + ", " + std::to_string(offset) + " pixels in");
            // Rows an odd number of pixels apart, so that they start at every alignment.
            const int pitch = c.toW + 3;
            auto stretch = [&](platform::simd::Variant v) {
                const VariantInUse use(v);
                std::vector<uint32_t> dest(static_cast<size_t>(pitch) * (c.toH + 1) + 4, 0x12345678u);
                if (c.part.Empty()) {
                    platform::StretchLinear(source, dest.data() + offset, pitch, c.toW, c.toH);
                } else {
                    platform::StretchLinear(source, dest.data() + offset, pitch, c.toW, c.toH, c.part);
                }
                return dest;
            };
            const std::vector<uint32_t> plain = stretch(platform::simd::Variant::kPlain);
            const std::vector<uint32_t> ours = stretch(GetParam());
            const auto [p, v] = std::mismatch(plain.begin(), plain.end(), ours.begin());
            ASSERT_TRUE(p == plain.end()) << "pixel " << p - plain.begin() << ": " << std::hex << *v << ", not " << *p;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Variants, StretchVariant, EachHostVariant(), VariantName);

}  // namespace
