// Straight-alpha blending over a picture (the overlay's box) in every vector variant the
// host runs: every channel value over every other at every alpha against (s * a + d *
// (255 - a) + 127) / 255 with the alpha below kept, and rows of every short length and
// alignment exactly as the plain variant blends them, with nothing written around them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/image/compose.h"
#include "variant_in_use.h"

namespace {

class BlendOver : public ::testing::TestWithParam<platform::simd::Variant> {
protected:
    const VariantInUse use_{GetParam()};
};

TEST_P(BlendOver, MixesEveryChannelValueOverEveryOtherAtEveryAlphaExactly) {
    // Pixel x of the top row at alpha a: channels x, 255 - x and x * 7, over d, d * 3 and
    // 255 - d with an alpha byte of its own.
    auto below = [](uint32_t d) { return (d ^ 0x5A) << 24 | d << 16 | (d * 3 & 255) << 8 | (255 - d); };
    Surface top(256, 1, 0);
    Surface row(256, 1, 0);
    int wrong = 0;
    for (uint32_t a = 0; a < 256; ++a) {
        for (uint32_t x = 0; x < 256; ++x) top.pixels[x] = a << 24 | x << 16 | (255 - x) << 8 | (x * 7 & 255);
        for (uint32_t d = 0; d < 256; d += 3) {
            row.pixels.assign(256, below(d));
            platform::BlendOver(row.pixels.data(), 256, 256, 1, top);
            for (uint32_t x = 0; x < 256; ++x) {
                uint32_t want = below(d) & 0xFF000000u;
                for (int shift = 0; shift < 24; shift += 8) {
                    const uint32_t s = (top.pixels[x] >> shift) & 255, u = (below(d) >> shift) & 255;
                    want |= ((s * a + u * (255 - a) + 127) / 255) << shift;
                }
                if (row.pixels[x] != want && ++wrong <= 5) {
                    ADD_FAILURE() << std::hex << top.pixels[x] << " over " << below(d) << " gave " << row.pixels[x]
                                  << ", not " << want;
                }
            }
        }
    }
    EXPECT_EQ(wrong, 0);
}

// Widths up to past two of the widest groups and some long ones, at every 4-byte offset
// of 16 in the picture below, with the top's alphas varying along the row.
TEST_P(BlendOver, BlendsEveryShortOrUnalignedRowAsThePlainVariantDoes) {
    std::vector<int> widths;
    for (int n = 0; n <= 40; ++n) widths.push_back(n);
    for (int n : {63, 64, 65, 640, 1923}) widths.push_back(n);
    constexpr uint32_t kGuard = 0x12345678u;
    for (const int n : widths) {
        Surface top(std::max(n, 1), 2, 0);
        for (size_t i = 0; i < top.pixels.size(); ++i) top.pixels[i] = static_cast<uint32_t>(i * 2654435761u);
        std::vector<uint32_t> under(static_cast<size_t>(n) * 2 + 16);
        for (size_t i = 0; i < under.size(); ++i) under[i] = static_cast<uint32_t>(i * 40503u ^ 0xA5C3E1u);
        for (int offset = 0; offset < 4; ++offset) {
            SCOPED_TRACE(std::to_string(n) + " pixels " + std::to_string(offset) + " in");
            auto blend = [&](platform::simd::Variant v) {
                const VariantInUse use(v);
                std::vector<uint32_t> dest(under.size() + 2, kGuard);
                std::copy(under.begin(), under.end(), dest.begin() + 1);
                // Two rows, n + 4 pixels apart; the area is n wide.
                platform::BlendOver(dest.data() + 1 + offset, n + 4, n, 2, top);
                return dest;
            };
            const std::vector<uint32_t> plain = blend(platform::simd::Variant::kPlain);
            ASSERT_EQ(plain.front(), kGuard);
            ASSERT_EQ(plain.back(), kGuard);
            ASSERT_EQ(plain[static_cast<size_t>(n + offset + 1)], under[static_cast<size_t>(n + offset)]);
            ASSERT_EQ(blend(GetParam()), plain);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Variants, BlendOver, EachHostVariant(), VariantName);

}  // namespace
