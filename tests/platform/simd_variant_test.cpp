// The choice of vector variant: what each value of ZUBARINO_SIMD picks on hosts that run
// more or fewer variants, with the one line that says when the value cannot be followed,
// the variant a test or benchmark puts in use, and the kernels taken for it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/image/simd_variant.h"
#include "variant_in_use.h"

namespace {

using platform::simd::Variant;

// Each row is checked against Choose. An unset or empty value takes the host's best variant. A
// value the host runs is taken as asked. A value the host lacks falls to the best variant below it
// and adds a note. An unknown value falls to the host's best and adds a note naming the four
// accepted values. Case and a trailing space count, so "AVX2" on all gives kAvx512.
TEST(SimdVariant, EachValueOnHostsThatRunMoreOrLess) {
    const std::vector<Variant> all{Variant::kPlain, Variant::kSse2, Variant::kAvx2, Variant::kAvx512};
    const std::vector<Variant> noAvx512{Variant::kPlain, Variant::kSse2, Variant::kAvx2};
    const std::vector<Variant> sse2Only{Variant::kPlain, Variant::kSse2};
    const std::vector<Variant> plainOnly{Variant::kPlain};
    struct Case {
        const char* value;
        // A reference to one of the four vectors above, which outlive the cases array.
        const std::vector<Variant>& host;
        Variant chosen;
        // Compared whole against the note Choose writes, so a row expecting no note also checks
        // that nothing was written.
        const char* note;  // empty: none
    };
    const Case cases[] = {
        {nullptr, all, Variant::kAvx512, ""},
        {nullptr, sse2Only, Variant::kSse2, ""},
        {"", noAvx512, Variant::kAvx2, ""},
        {"plain", all, Variant::kPlain, ""},
        {"sse2", all, Variant::kSse2, ""},
        {"avx2", all, Variant::kAvx2, ""},
        {"avx512", all, Variant::kAvx512, ""},
        {"avx2", noAvx512, Variant::kAvx2, ""},
        {"avx512", noAvx512, Variant::kAvx2, "ZUBARINO_SIMD=avx512: this processor has no avx512; using avx2"},
        {"avx512", sse2Only, Variant::kSse2, "ZUBARINO_SIMD=avx512: this processor has no avx512; using sse2"},
        {"avx2", sse2Only, Variant::kSse2, "ZUBARINO_SIMD=avx2: this processor has no avx2; using sse2"},
        {"sse2", plainOnly, Variant::kPlain, "ZUBARINO_SIMD=sse2: this processor has no sse2; using plain"},
        {"plain", plainOnly, Variant::kPlain, ""},
        {"neon", noAvx512, Variant::kAvx2, "ZUBARINO_SIMD=neon: not one of avx512, avx2, sse2, plain; using avx2"},
        {"AVX2", all, Variant::kAvx512, "ZUBARINO_SIMD=AVX2: not one of avx512, avx2, sse2, plain; using avx512"},
        {"sse2 ", sse2Only, Variant::kSse2, "ZUBARINO_SIMD=sse2 : not one of avx512, avx2, sse2, plain; using sse2"},
    };
    for (const Case& c : cases) {
        // Each host list runs plain first and ascends, so host.back() is the best variant that
        // host runs.
        SCOPED_TRACE(std::string(c.value ? c.value : "(unset)") + " on a host running " +
                     platform::simd::Name(c.host.back()));
        // The note starts empty for every row, so text left over from an earlier row cannot pass
        // for this one.
        std::string note;
        EXPECT_EQ(platform::simd::Choose(c.value, c.host, &note), c.chosen);
        EXPECT_EQ(note, c.note);
    }
}

TEST(SimdVariant, TheHostRunsPlainFirstAndTheRestInOrder) {
    const std::vector<Variant>& host = platform::simd::HostVariants();
    ASSERT_FALSE(host.empty());
    EXPECT_EQ(host.front(), Variant::kPlain);
    // Strictly rising, so a duplicate fails too and back() is the best variant.
    for (size_t i = 1; i < host.size(); ++i) EXPECT_LT(host[i - 1], host[i]);
}

TEST(SimdVariant, UseTakesTheBestTheHostRunsAtOrBelowTheOneAsked) {
    const std::vector<Variant>& host = platform::simd::HostVariants();
    // When the test ends, puts back the variant that was in use before the loop, so later tests
    // start where they would have.
    const VariantInUse restore(platform::simd::Current());
    for (int i = 0; i < platform::simd::kVariants; ++i) {
        const auto asked = static_cast<Variant>(i);
        Variant best = Variant::kPlain;
        // The host list ascends, so the last variant not above asked is the largest one. For
        // example, host {plain, sse2, avx2} asked for avx512 gives avx2.
        for (const Variant v : host) {
            if (v <= asked) best = v;
        }
        // Use returns the variant it put in use, and Current must report the same one.
        EXPECT_EQ(platform::simd::Use(asked), best) << platform::simd::Name(asked);
        EXPECT_EQ(platform::simd::Current(), best) << platform::simd::Name(asked);
    }
}

// A kernel table's row is the one of the variant in use, whichever was put in use last.
TEST(SimdVariant, PickTakesTheRowOfTheVariantInUse) {
    const VariantInUse restore(platform::simd::Current());
    // Rows follow the order of the variants and hold their names, so Pick's row is compared by
    // content with Name(v).
    const char* const table[platform::simd::kVariants] = {"plain", "sse2", "avx2", "avx512"};
    // A second round switches from the highest variant back down to plain, so a downward change is
    // checked as well as an upward one.
    for (int round = 0; round < 2; ++round) {
        for (const Variant v : platform::simd::HostVariants()) {
            platform::simd::Use(v);
            EXPECT_STREQ(platform::simd::Pick(table), platform::simd::Name(v));
        }
    }
}

}  // namespace
