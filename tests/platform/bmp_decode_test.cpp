// BMP decoding: every supported layout decodes to the same pixels, and malformed or
// oversized files are refused without reading or allocating beyond the data.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/image/image.h"
#include "support/bmp_builder.h"

namespace {

using testbmp::Fields;

// The string's bytes are passed as they are. When the decoder refuses them, it writes a reason
// into why, which the bad-file tests require to be non-empty.
std::optional<Surface> Decode(const std::string& bytes, std::string* why = nullptr) {
    return platform::DecodeBmp(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), why);
}

// The same wrapping for MeasureBmp, which reports only the size.
std::optional<platform::PictureSize> Measure(const std::string& bytes, std::string* why = nullptr) {
    return platform::MeasureBmp(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), why);
}

// What MeasureBmp says of the bytes is what DecodeBmp makes of them: the size, or the
// same reason.
void ExpectMeasuredAsDecoded(const std::string& bytes) {
    std::string decodedWhy, measuredWhy;
    const auto decoded = Decode(bytes, &decodedWhy);
    const auto measured = Measure(bytes, &measuredWhy);
    // Both must succeed or both must refuse. On a mismatch, both reasons are printed.
    ASSERT_EQ(measured.has_value(), decoded.has_value()) << decodedWhy << " / " << measuredWhy;
    if (decoded) {
        EXPECT_EQ(*measured, (platform::PictureSize{decoded->width, decoded->height}));
    } else {
        // A refusal must give the same reason text, so measuring cannot refuse for a different
        // cause than decoding.
        EXPECT_EQ(measuredWhy, decodedWhy);
    }
}

// 2 × 2 pictures whose top row is red, green and bottom row blue, white.
constexpr uint32_t kTopLeft = 0xFFFF0000, kTopRight = 0xFF00FF00, kBottomLeft = 0xFF0000FF, kBottomRight = 0xFFFFFFFF;
// Entries are stored without alpha. Decoding gives them alpha 0xFF, as the k constants show: index
// 0 red, 1 green, 2 blue, 3 white.
const std::vector<uint32_t> kPalette = {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF};

// The name becomes the test's suffix through the name generator below.
struct LayoutCase {
    const char* name;
    Fields fields;
};

// A 2-wide picture using the four-colour palette. A negative height makes the rows top-down, and
// compression 1 or 2 selects RLE8 or RLE4 in the cases below.
Fields Paletted(int bpp, std::string pixels, int height = 2, uint32_t compression = 0) {
    Fields s;
    s.width = 2;
    s.height = height;
    s.bpp = bpp;
    s.compression = compression;
    s.palette = kPalette;
    s.pixels = std::move(pixels);
    return s;
}

// No palette. The masks matter with compression 3, as in the 565 case.
Fields Direct(int bpp, std::string pixels, int height = 2, uint32_t compression = 0, std::vector<uint32_t> masks = {}) {
    Fields s;
    s.width = 2;
    s.height = height;
    s.bpp = bpp;
    s.compression = compression;
    s.pixels = std::move(pixels);
    s.masks = std::move(masks);
    return s;
}

// Each int becomes one char, so values must lie in 0 to 255.
std::string B(std::initializer_list<int> bytes) {
    std::string s;
    for (int b : bytes) s += static_cast<char>(b);
    return s;
}

class Layouts : public ::testing::TestWithParam<LayoutCase> {};

// Every layout decodes to the same four pixels, with y = 0 being the top row.
TEST_P(Layouts, DecodesTheSameFourPixels) {
    std::string why;
    auto image = Decode(testbmp::Build(GetParam().fields), &why);
    ASSERT_TRUE(image) << why;
    ASSERT_EQ(image->width, 2);
    ASSERT_EQ(image->height, 2);
    EXPECT_EQ(image->At(0, 0), kTopLeft);
    EXPECT_EQ(image->At(1, 0), kTopRight);
    EXPECT_EQ(image->At(0, 1), kBottomLeft);
    EXPECT_EQ(image->At(1, 1), kBottomRight);
    ExpectMeasuredAsDecoded(testbmp::Build(GetParam().fields));
}

// Worked example for bpp8: the first stored row is the bottom one, indices 2 and 3 (blue, white)
// padded to 4 bytes, then 0 and 1 (red, green). In bpp4, byte 0x23 puts index 2 on the left pixel.
// 24 and 32 bits store blue, green, red. In rle8, 1,2 and 1,3 are one-pixel runs, 0,0 ends a line
// and 0,1 ends the picture. In rle8_absolute, 0,3 is an absolute run of three indices, padded to
// an even count, of which only two fit the row.
INSTANTIATE_TEST_SUITE_P(
    Bmp, Layouts,
    ::testing::Values(
        // Rows are stored bottom-up unless the height is negative; each row pads to 4 bytes.
        LayoutCase{"bpp4", Paletted(4, B({0x23, 0, 0, 0, 0x01, 0, 0, 0}))},
        LayoutCase{"bpp8", Paletted(8, B({2, 3, 0, 0, 0, 1, 0, 0}))},
        LayoutCase{"bpp8_top_down", Paletted(8, B({0, 1, 0, 0, 2, 3, 0, 0}), -2)},
        LayoutCase{"bpp16_555", Direct(16, B({0x1F, 0, 0xFF, 0x7F, 0x00, 0x7C, 0xE0, 0x03}))},
        LayoutCase{"bpp16_565", Direct(16, B({0x1F, 0, 0xFF, 0xFF, 0x00, 0xF8, 0xE0, 0x07}), 2, 3,
                                       {0xF800, 0x07E0, 0x001F})},
        LayoutCase{"bpp24", Direct(24, B({255, 0, 0, 255, 255, 255, 0, 0, 0, 0, 255, 0, 255, 0, 0, 0}))},
        LayoutCase{"bpp32", Direct(32, B({255, 0, 0, 0, 255, 255, 255, 0, 0, 0, 255, 0, 0, 255, 0, 0}))},
        LayoutCase{"rle8", Paletted(8, B({1, 2, 1, 3, 0, 0, 1, 0, 1, 1, 0, 1}), 2, 1)},
        LayoutCase{"rle8_absolute", Paletted(8, B({0, 3, 2, 3, 9, 0, 0, 0, 1, 0, 1, 1, 0, 1}), 2, 1)},
        LayoutCase{"rle4", Paletted(4, B({1, 0x20, 1, 0x30, 0, 0, 2, 0x01, 0, 1}), 2, 2)},
        LayoutCase{"core_header", [] {
                       // A 12-byte core header in place of the usual one, with the same pixel data
                       // as bpp8.
                       Fields s = Paletted(8, B({2, 3, 0, 0, 0, 1, 0, 0}));
                       s.dibSize = 12;
                       return s;
                   }()}),
    [](const auto& info) { return std::string(info.param.name); });

// The bottom row, stored first, is 0x80: the left bit set means white, black. The top row, 0x40,
// gives black, white.
TEST(Bmp, OneBitPictureUsesItsTwoColours) {
    Fields s = Paletted(1, B({0x80, 0, 0, 0, 0x40, 0, 0, 0}));
    s.palette = {0x000000, 0xFFFFFF};
    auto image = Decode(testbmp::Build(s));
    ASSERT_TRUE(image);
    EXPECT_EQ(image->At(0, 0), 0xFF000000u);
    EXPECT_EQ(image->At(1, 0), 0xFFFFFFFFu);
    EXPECT_EQ(image->At(0, 1), 0xFFFFFFFFu);
    EXPECT_EQ(image->At(1, 1), 0xFF000000u);
}

TEST(Bmp, RleDeltaSkipsPixelsAndMissingEndMarkerEndsThePicture) {
    // 4 × 3: bottom row one run, then a delta of (2, 1) lands on the top row's third pixel.
    Fields s = Paletted(8, B({4, 1, 0, 0, 0, 2, 2, 1, 1, 3}), 3, 1);
    // Paletted always makes the picture 2 wide, so the width is widened afterwards.
    s.width = 4;
    // In the bytes, 4,1 paints the bottom row green, 0,0 ends the line, 0,2,2,1 is the delta, and
    // 1,3 paints one white pixel. The data then stops with no 0,1 end marker.
    auto image = Decode(testbmp::Build(s));
    ASSERT_TRUE(image);
    for (int x = 0; x < 4; ++x) EXPECT_EQ(image->At(x, 2), 0xFF00FF00u);
    EXPECT_EQ(image->At(2, 0), 0xFFFFFFFFu);
    EXPECT_EQ(image->At(0, 1), 0xFFFF0000u);  // untouched pixels show palette entry 0
}

struct BadCase {
    const char* name;
    std::string bytes;
};

// A valid 16 × 16 24-bit file with its last 20 bytes cut off, so the pixel data falls short.
std::string Truncated() {
    std::string good = testbmp::Rgb24(16, 16, [](int, int) { return 0x123456u; });
    return good.substr(0, good.size() - 20);
}

// A header claiming 100000 × 100000 pixels with only 64 bytes of data. It must be refused without
// allocating for that size.
std::string HugeHeader() {
    Fields s = Direct(24, std::string(64, '\0'));
    s.width = 100000;
    s.height = 100000;
    return testbmp::Build(s);
}

// 8000 × 4000 is a size that may be allowed, so the refusal must come from the 64 bytes being too
// few for it.
std::string LargeButEmpty() {
    Fields s = Direct(24, std::string(64, '\0'));
    s.width = 8000;
    s.height = 4000;
    return testbmp::Build(s);
}

// A 5000 × 5000 RLE8 picture whose data is only the end-of-picture marker.
std::string HugeRle() {
    Fields s = Paletted(8, B({0, 1}), 5000, 1);
    s.width = 5000;
    return testbmp::Build(s);
}

class BadFiles : public ::testing::TestWithParam<BadCase> {};

// Every bad file is refused with a reason, and measuring refuses it with that same reason.
TEST_P(BadFiles, AreRefusedWithAReason) {
    std::string why;
    EXPECT_FALSE(Decode(GetParam().bytes, &why));
    EXPECT_FALSE(why.empty());
    ExpectMeasuredAsDecoded(GetParam().bytes);
}

// Cases include a zero width, a depth of 7, RLE8 on 24 bits, an absolute run of 200 with only 2
// bytes after it, and compression 9. The "not_bmp" text is long enough that length alone is not
// what refuses it.
INSTANTIATE_TEST_SUITE_P(
    Bmp, BadFiles,
    ::testing::Values(BadCase{"empty", ""}, BadCase{"not_bmp", "GIF89a and more bytes to pass the length"},
                      BadCase{"header_only", testbmp::Build(Direct(24, "")).substr(0, 30)},
                      BadCase{"truncated_pixels", Truncated()}, BadCase{"huge_header", HugeHeader()},
                      BadCase{"large_without_data", LargeButEmpty()}, BadCase{"huge_rle", HugeRle()},
                      BadCase{"zero_width", [] {
                                  Fields s = Direct(24, std::string(16, '\0'));
                                  s.width = 0;
                                  return testbmp::Build(s);
                              }()},
                      BadCase{"bad_depth", testbmp::Build(Direct(7, std::string(16, '\0')))},
                      BadCase{"rle8_on_24_bits", testbmp::Build(Direct(24, std::string(16, '\0'), 2, 1))},
                      BadCase{"rle_absolute_past_end", testbmp::Build(Paletted(8, B({0, 200, 1, 2}), 2, 1))},
                      BadCase{"unknown_compression", testbmp::Build(Direct(24, std::string(16, '\0'), 2, 9))}),
    [](const auto& info) { return std::string(info.param.name); });

// Every file kept from fuzzing decodes or is refused without a fault, and is measured
// as it decodes.
TEST(Bmp, FuzzCorpusReplays) {
    // The corpus sits under the source tree, and the test fails if the folder is missing rather
    // than passing with nothing read.
    const std::filesystem::path corpus = std::filesystem::path(ZUBARINO_SOURCE_DIR) / "fuzz" / "corpus" / "bmp";
    ASSERT_TRUE(std::filesystem::is_directory(corpus)) << corpus;
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(corpus)) {
        std::ifstream in(entry.path(), std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        auto image = Decode(bytes);
        if (image) {
            // A decoded picture holds exactly width × height pixels.
            EXPECT_EQ(image->pixels.size(), static_cast<size_t>(image->width) * image->height);
        }
        ExpectMeasuredAsDecoded(bytes);
        ++files;
    }
    // At least one file must be read, so an empty folder does not pass.
    EXPECT_GT(files, 0);
}

}  // namespace
