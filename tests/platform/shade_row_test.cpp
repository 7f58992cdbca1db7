// Row shading against its formulas over every input: the tint (t * c + 127) / 255 for
// every texel and colour channel, the blend (s * a + d * (255 - a) + 127) / 255 for
// every source, alpha and pixel below, and the alpha test for every alpha. Rows are
// 259 texels long, so each check covers both the whole-register loop and the rest. Each
// runs in every vector variant the host runs, and each variant shades short and
// unaligned rows exactly as the plain one.
#include <gtest/gtest.h>

#include <cstdint>
#include <iterator>
#include <string>
#include <vector>

#include "platform/d3d/shade_row.h"
#include "variant_in_use.h"

namespace {

// 259 is odd, so it is a multiple of no register's texel count and every loop leaves a rest to
// shade; with i % 256 it also takes each of the 256 values at least once.
constexpr int kRow = 259;

// Pixels are packed as ARGB, so shift 0 reads blue, 8 green, 16 red and 24 alpha.
uint32_t Channel(uint32_t pixel, int shift) { return (pixel >> shift) & 255; }

// The texel for t: every channel takes each value 0..255 as t does, each differently.
uint32_t TintTexel(int t) {
    // 5 is odd, so v * 5 & 255 runs through all 256 values as v does, in a different order from
    // 255 - v and v; the texel is always opaque.
    const auto v = static_cast<uint32_t>(t);
    return 0xFF000000u | (v * 5 & 255) << 16 | (255 - v) << 8 | v;
}

// Alpha is set to FF, not tinted. For example, channel 128 by colour 128 gives (16384 + 127) / 255
// = 64, and any channel by 255 gives itself back.
uint32_t TintReference(uint32_t texel, uint32_t colour) {
    uint32_t out = 0xFF000000u;
    for (int shift = 0; shift < 24; shift += 8)
        out |= ((Channel(texel, shift) * Channel(colour, shift) + 127) / 255) << shift;
    return out;
}

// a = 0 gives the pixel below exactly and a = 255 gives the source exactly; s = 200, a = 128, d =
// 0 gives 25727 / 255 = 100.
uint32_t BlendReference(uint32_t src, uint32_t alpha, uint32_t below) {
    uint32_t out = 0xFF000000u;
    for (int shift = 0; shift < 24; shift += 8)
        out |= ((Channel(src, shift) * alpha + Channel(below, shift) * (255 - alpha) + 127) / 255) << shift;
    return out;
}

class ShadeRow : public ::testing::TestWithParam<platform::simd::Variant> {
protected:
    // Built from the test's variant and held for the whole test, as the per-call lambda further
    // down does for each of its two runs.
    const VariantInUse use_{GetParam()};
};

TEST_P(ShadeRow, TintsEveryTexelByEveryColourExactly) {
    std::vector<uint32_t> texels(kRow), opaque(kRow), general(kRow);
    for (int i = 0; i < kRow; ++i) texels[static_cast<size_t>(i)] = TintTexel(i % 256);
    int wrong = 0;
    for (uint32_t c = 0; c < 256; ++c) {
        // Each channel of the colour takes every value as c does, each differently.
        const uint32_t colour = 0xFF000000u | (c * 7 & 255) << 16 | (c * 3 & 255) << 8 | c;
        // Blend and an alpha test are on, but every texel is opaque: alpha 255 passes >= 0x50, and
        // blending at 255 gives the tinted value back, so the result must equal the plain tint.
        const platform::RowShading shading(colour, true, true, D3DCMP_GREATEREQUAL, 0x50);
        // ShadeOpaqueRow is only called on rows that OpaqueRow accepts.
        ASSERT_TRUE(platform::OpaqueRow(texels.data(), kRow));
        platform::ShadeOpaqueRow(shading, texels.data(), opaque.data(), kRow);
        // True here because every texel passes the alpha test.
        EXPECT_TRUE(platform::ShadeRow(shading, texels.data(), general.data(), kRow));
        for (size_t i = 0; i < texels.size(); ++i) {
            const uint32_t want = TintReference(texels[i], colour);
            // Every mismatch is counted, but only the first five are reported, so a broken variant
            // cannot flood the output.
            if ((opaque[i] != want || general[i] != want) && ++wrong <= 5)
                ADD_FAILURE() << std::hex << "texel " << texels[i] << " colour " << colour << ": " << opaque[i] << " and "
                              << general[i] << ", not " << want;
        }
    }
    EXPECT_EQ(wrong, 0);
}

TEST_P(ShadeRow, BlendsEverySourceByEveryAlphaOverEveryPixelExactly) {
    std::vector<uint32_t> texels(kRow), below(kRow), dst(kRow);
    for (int i = 0; i < kRow; ++i) {
        const auto d = static_cast<uint32_t>(i % 256);
        // 3 is odd too, so each channel of the pixels below also takes every value.
        below[static_cast<size_t>(i)] = 0xFF000000u | d << 16 | (255 - d) << 8 | (d * 3 & 255);
    }
    // Tinting by FFFFFF leaves each channel as it is, (t * 255 + 127) / 255 = t, so only the blend
    // is under test; the alpha test is off.
    const platform::RowShading shading(0xFFFFFFFFu, true, false, D3DCMP_ALWAYS, 0);
    int wrong = 0;
    for (uint32_t a = 0; a < 256; ++a) {
        for (uint32_t s = 0; s < 256; ++s) {
            const uint32_t texel = a << 24 | (255 - s) << 16 | (s * 5 & 255) << 8 | s;
            texels.assign(kRow, texel);
            // ShadeRow writes into dst, so each source starts again over the same pixels.
            dst = below;
            EXPECT_TRUE(platform::ShadeRow(shading, texels.data(), dst.data(), kRow));
            for (size_t i = 0; i < dst.size(); ++i) {
                const uint32_t want = BlendReference(texel, a, below[i]);
                if (dst[i] != want && ++wrong <= 5)
                    ADD_FAILURE() << std::hex << "texel " << texel << " over " << below[i] << ": " << dst[i] << ", not "
                                  << want;
            }
        }
    }
    EXPECT_EQ(wrong, 0);
}

// Texel alphas run 255 - i % 256, so every alpha 0..255 meets each comparison; a failing texel
// must leave its pixel as it was.
TEST_P(ShadeRow, AlphaTestKeepsThePixelsOfEveryFailingAlpha) {
    struct Case {
        DWORD func;
        uint32_t ref;
        bool (*passes)(uint32_t a, uint32_t ref);
    };
    // Each lambda states its comparison directly, including the cases that can never pass (LESS 0,
    // NEVER) and those that always do.
    const Case cases[] = {
        {D3DCMP_NEVER, 0x50, [](uint32_t, uint32_t) { return false; }},
        {D3DCMP_LESS, 0x50, [](uint32_t a, uint32_t r) { return a < r; }},
        {D3DCMP_LESS, 0, [](uint32_t a, uint32_t r) { return a < r; }},
        {D3DCMP_EQUAL, 0x80, [](uint32_t a, uint32_t r) { return a == r; }},
        {D3DCMP_LESSEQUAL, 0xFF, [](uint32_t a, uint32_t r) { return a <= r; }},
        {D3DCMP_GREATER, 0xFF, [](uint32_t a, uint32_t r) { return a > r; }},
        {D3DCMP_GREATER, 0x50, [](uint32_t a, uint32_t r) { return a > r; }},
        {D3DCMP_NOTEQUAL, 0xFF, [](uint32_t a, uint32_t r) { return a != r; }},
        {D3DCMP_GREATEREQUAL, 0x150, [](uint32_t a, uint32_t r) { return a >= (r & 255); }},  // the low byte counts
        {D3DCMP_ALWAYS, 0x50, [](uint32_t, uint32_t) { return true; }},
    };
    constexpr uint32_t kBelow = 0xFF102030u, kColour = 0xFF808080u;
    std::vector<uint32_t> texels(kRow), dst(kRow);
    for (int i = 0; i < kRow; ++i) texels[static_cast<size_t>(i)] = static_cast<uint32_t>(255 - i % 256) << 24 | 0xC08040u;
    for (const Case& c : cases) {
        for (const bool blend : {false, true}) {
            const platform::RowShading shading(kColour, blend, true, c.func, c.ref);
            dst.assign(kRow, kBelow);
            bool all = true;
            int wrong = 0;
            // Is true exactly when every texel passed, which the loop works out as all.
            const bool passedAll = platform::ShadeRow(shading, texels.data(), dst.data(), kRow);
            for (size_t i = 0; i < dst.size(); ++i) {
                const uint32_t a = texels[i] >> 24;
                const bool passes = c.passes(a, c.ref);
                all = all && passes;
                const uint32_t tinted = TintReference(texels[i], kColour);
                // A failing texel keeps kBelow; a passing one is tinted, then blended over kBelow
                // by its own alpha when blending is on.
                const uint32_t want = !passes ? kBelow : blend ? BlendReference(tinted, a, kBelow) : tinted;
                if (dst[i] != want && ++wrong <= 3)
                    ADD_FAILURE() << "func " << c.func << " ref " << c.ref << " alpha " << a << ": " << std::hex << dst[i]
                                  << ", not " << want;
            }
            EXPECT_EQ(passedAll, all) << "func " << c.func << " ref " << c.ref;
        }
    }
}

TEST_P(ShadeRow, RowsAreOpaqueOnlyWhenEveryTexelIs) {
    std::vector<uint32_t> texels(kRow, 0xFF000000u);
    EXPECT_TRUE(platform::OpaqueRow(texels.data(), kRow));
    // The one texel with alpha FE is placed first, in the middle and last, so both the vector part
    // and the rest of the check are covered.
    for (const size_t at : {size_t{0}, size_t{130}, size_t{kRow - 1}}) {
        texels.assign(kRow, 0xFFFFFFFFu);
        texels[at] = 0xFEFFFFFFu;
        EXPECT_FALSE(platform::OpaqueRow(texels.data(), kRow)) << at;
    }
}

// What a variant writes and returns for every row length up to past two of its widest
// groups, at every 4-byte offset of 16, against the plain variant: tinted or not,
// blended or not, with and without an alpha test, texels of every kind of alpha or all
// opaque.
TEST_P(ShadeRow, ShadesEveryShortOrUnalignedRowAsThePlainVariantDoes) {
    struct Shading {
        D3DCOLOR colour;
        bool blend, alphaTest;
        DWORD func;
        uint32_t ref;
    };
    const Shading shadings[] = {
        {0xFFFFFFFFu, true, false, D3DCMP_ALWAYS, 0},     {0xFF8040C0u, true, false, D3DCMP_ALWAYS, 0},
        {0xFF8040C0u, false, false, D3DCMP_ALWAYS, 0},    {0x80FF2001u, true, true, D3DCMP_GREATEREQUAL, 0x80},
        {0xFF8040C0u, false, true, D3DCMP_NOTEQUAL, 0},   {0xFFFFFFFFu, true, true, D3DCMP_LESS, 0xFF},
    };
    // Eleven alphas, a count that lines up with no group width, put 0, 255 and the values near
    // 0x80 at shifting positions within groups.
    constexpr uint32_t kAlphas[] = {0, 255, 128, 1, 254, 255, 255, 0x7F, 0x80, 0x81, 255};
    std::vector<int> lengths;
    // Lengths start at zero, so an empty row is checked as well.
    for (int n = 0; n <= 35; ++n) lengths.push_back(n);
    lengths.push_back(259);
    struct Result {
        std::vector<uint32_t> shaded, opaqueShaded;
        bool passedAll, opaque;
    };
    for (const bool allOpaque : {false, true}) {
        for (const Shading& sh : shadings) {
            const platform::RowShading shading(sh.colour, sh.blend, sh.alphaTest, sh.func, sh.ref);
            for (const int n : lengths) {
                // Offsets of 0 to 3 texels start the row 0, 4, 8 or 12 bytes into a 16-byte span.
                for (int offset = 0; offset < 4; ++offset) {
                    SCOPED_TRACE(std::string(allOpaque ? "opaque " : "") + "colour " + std::to_string(sh.colour) +
                                 (sh.blend ? " blended" : "") + (sh.alphaTest ? " tested" : "") + ", " +
                                 std::to_string(n) + " texels " + std::to_string(offset) + " in");
                    // The 8 extra texels keep offset + n inside the buffers, so a write past the
                    // row would show up as a difference from the plain run.
                    std::vector<uint32_t> texels(static_cast<size_t>(n + 8)), below(texels.size());
                    for (size_t i = 0; i < texels.size(); ++i) {
                        const uint32_t alpha = allOpaque ? 255 : kAlphas[i % std::size(kAlphas)];
                        // The multiply spreads texel colours across RGB; the mask keeps only those
                        // 24 bits under the chosen alpha.
                        texels[i] = alpha << 24 | (static_cast<uint32_t>(i * 2654435761u) & 0xFFFFFFu);
                        below[i] = static_cast<uint32_t>(i * 40503u + 0x55AA33u);
                    }
                    auto shade = [&](platform::simd::Variant v) {
                        const VariantInUse use(v);
                        const uint32_t* row = texels.data() + offset;
                        // Both outputs start as the pixels below, so pixels that are not written
                        // compare equal; opaqueShaded stays untouched unless the row is all
                        // opaque.
                        Result r{below, below, false, false};
                        r.passedAll = platform::ShadeRow(shading, row, r.shaded.data() + offset, n);
                        r.opaque = platform::OpaqueRow(row, n);
                        if (allOpaque) platform::ShadeOpaqueRow(shading, row, r.opaqueShaded.data() + offset, n);
                        return r;
                    };
                    // The plain variant gives the expected results; ASSERT stops at the first
                    // difference, and the scoped trace names the case.
                    const Result plain = shade(platform::simd::Variant::kPlain), ours = shade(GetParam());
                    ASSERT_EQ(ours.passedAll, plain.passedAll);
                    ASSERT_EQ(ours.opaque, plain.opaque);
                    ASSERT_EQ(ours.shaded, plain.shaded);
                    ASSERT_EQ(ours.opaqueShaded, plain.opaqueShaded);
                }
            }
        }
    }
}

// Runs every test once for each variant that EachHostVariant yields, named by VariantName.
INSTANTIATE_TEST_SUITE_P(Variants, ShadeRow, EachHostVariant(), VariantName);

}  // namespace
