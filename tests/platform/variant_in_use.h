// Running kernel tests in each vector variant the host runs: a variant put in use for a
// while, and the names of the tests made for each.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "platform/image/simd_variant.h"

// Puts v in use for its lifetime, then the variant in use before.
class VariantInUse {
public:
    explicit VariantInUse(platform::simd::Variant v) : before_(platform::simd::Current()) {
        EXPECT_EQ(platform::simd::Use(v), v) << platform::simd::Name(v) << " is not run here";
    }
    ~VariantInUse() { platform::simd::Use(before_); }
    VariantInUse(const VariantInUse&) = delete;
    VariantInUse& operator=(const VariantInUse&) = delete;

private:
    platform::simd::Variant before_;
};

// The host's variants, for INSTANTIATE_TEST_SUITE_P, and the test names they give.
inline auto EachHostVariant() { return ::testing::ValuesIn(platform::simd::HostVariants()); }
inline std::string VariantName(const ::testing::TestParamInfo<platform::simd::Variant>& info) {
    return platform::simd::Name(info.param);
}
