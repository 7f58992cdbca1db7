// Constant-alpha rows in every vector variant the host runs: every channel value over
// every other at every alpha against (s * a + d * (255 - a) + 127) / 255, and rows of
// every short length and alignment exactly as the plain variant blends them, with
// nothing written around them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/gdi/blend_row.h"
#include "variant_in_use.h"

namespace {

class BlendRow : public ::testing::TestWithParam<platform::simd::Variant> {
protected:
    const VariantInUse use_{GetParam()};
};

TEST_P(BlendRow, MixesEveryChannelValueOverEveryOtherAtEveryAlphaExactly) {
    // Pixel x of row d: source channels x, 255 - x and x * 7, over d, d * 3 and 255 - d.
    auto source = [](uint32_t x) { return 0x40000000u | x << 16 | (255 - x) << 8 | (x * 7 & 255); };
    auto below = [](uint32_t d) { return d << 16 | (d * 3 & 255) << 8 | (255 - d); };
    std::vector<uint32_t> from(256), row(256);
    for (uint32_t x = 0; x < 256; ++x) from[x] = source(x);
    int wrong = 0;
    for (uint32_t a = 0; a < 256; ++a) {
        for (uint32_t d = 0; d < 256; ++d) {
            row.assign(256, below(d));
            platform::gdi::BlendRow(row.data(), from.data(), 256, a);
            for (uint32_t x = 0; x < 256; ++x) {
                uint32_t want = 0xFF000000u;
                for (int shift = 0; shift < 24; shift += 8) {
                    const uint32_t s = (from[x] >> shift) & 255, u = (below(d) >> shift) & 255;
                    want |= ((s * a + u * (255 - a) + 127) / 255) << shift;
                }
                if (row[x] != want && ++wrong <= 5) {
                    ADD_FAILURE() << std::hex << "alpha " << a << ": " << from[x] << " over " << below(d) << " gave "
                                  << row[x] << ", not " << want;
                }
            }
        }
    }
    EXPECT_EQ(wrong, 0);
}

// Lengths up to past two of the widest groups and some long ones, rows and sources
// starting at every 4-byte offset of 16 each, alphas at both ends and the middle.
TEST_P(BlendRow, BlendsEveryShortOrUnalignedRowAsThePlainVariantDoes) {
    std::vector<int> lengths;
    for (int n = 0; n <= 40; ++n) lengths.push_back(n);
    for (int n : {63, 64, 65, 640, 1923}) lengths.push_back(n);
    constexpr uint32_t kGuard = 0x12345678u;
    for (const int n : lengths) {
        std::vector<uint32_t> source(static_cast<size_t>(n) + 4), under(static_cast<size_t>(n) + 8);
        for (size_t i = 0; i < source.size(); ++i) source[i] = static_cast<uint32_t>(i * 2654435761u);
        for (size_t i = 0; i < under.size(); ++i) under[i] = static_cast<uint32_t>(i * 40503u ^ 0xA5C3E1u);
        for (int sourceOffset = 0; sourceOffset < 4; ++sourceOffset) {
            for (int offset = 0; offset < 4; ++offset) {
                for (const uint32_t alpha : {0u, 1u, 127u, 128u, 254u, 255u}) {
                    SCOPED_TRACE(std::to_string(n) + " pixels " + std::to_string(offset) + " in from " +
                                 std::to_string(sourceOffset) + " in at alpha " + std::to_string(alpha));
                    auto blend = [&](platform::simd::Variant v) {
                        const VariantInUse use(v);
                        std::vector<uint32_t> dest(under.size() + 2, kGuard);
                        std::copy(under.begin(), under.end(), dest.begin() + 1);
                        platform::gdi::BlendRow(dest.data() + 1 + offset, source.data() + sourceOffset, n, alpha);
                        return dest;
                    };
                    const std::vector<uint32_t> plain = blend(platform::simd::Variant::kPlain);
                    ASSERT_EQ(plain.front(), kGuard);
                    ASSERT_EQ(plain[static_cast<size_t>(n + offset + 1)], under[static_cast<size_t>(n + offset)]);
                    ASSERT_EQ(blend(GetParam()), plain);
                }
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Variants, BlendRow, EachHostVariant(), VariantName);

}  // namespace
