// Pack pictures at a render scale: the pack's own drawing at that scale is used as it
// is, anything else falls back to the BMP enlarged with nearest pixels, and the first
// enlargement of a run says so once.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <filesystem>
#include <fstream>

#include "platform/image/image.h"
#include "platform/image/scale.h"
#include "support/bmp_builder.h"
#include "support/scratch_dir.h"

namespace {

// The colour depends on whether x + y is odd. It has no alpha bits; the loaded pixels are expected
// to be opaque.
uint32_t Checker(int x, int y) { return (x + y) % 2 ? 0xFF00FFu : 0x204080u; }

// Each test gets its own scratch folder holding a 3 x 2 checkered hito.bmp.
class PictureFileTest : public ::testing::Test {
protected:
    ScratchDir dir{"picture-file"};
    std::string bmp = dir / "hito.bmp";

    void SetUp() override {
        std::ofstream(bmp, std::ios::binary) << testbmp::Rgb24(3, 2, Checker);
    }
    void WriteBytes(const std::string& name, const std::string& bytes) {
        std::ofstream(dir / name, std::ios::binary) << bytes;
    }
};

// Scale 1 keeps the name. Any other scale replaces the extension with @Nx.png. The last case shows
// that a dot in the folder name is not taken as the extension.
TEST(ScaledPictureName, NamesTheDrawingAtEachScale) {
    EXPECT_EQ(platform::ScaledPictureName("gra/hito.bmp", 1), "gra/hito.bmp");
    EXPECT_EQ(platform::ScaledPictureName("gra/hito.bmp", 2), "gra/hito@2x.png");
    EXPECT_EQ(platform::ScaledPictureName("BMP/hime.bmp", 3), "BMP/hime@3x.png");
    EXPECT_EQ(platform::ScaledPictureName("a.b/noext", 2), "a.b/noext@2x.png");
}

TEST_F(PictureFileTest, ThePacksOwnDrawingAtTheScaleIsUsedAsItIs) {
    Surface drawn(9, 6, 0xFF112233u);
    // One pixel is changed so that any resampling or reordering of the drawing would show.
    drawn.pixels[4] = 0xFFFF00FFu;
    ASSERT_TRUE(platform::WritePng(dir / "hito@3x.png", drawn));
    const auto loaded = platform::LoadPicture(bmp, 3);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->width, 9);
    EXPECT_EQ(loaded->height, 6);
    EXPECT_EQ(loaded->pixels, drawn.pixels);
}

TEST_F(PictureFileTest, ScaleOneReadsTheBmpEvenWhenLargerDrawingsExist) {
    ASSERT_TRUE(platform::WritePng(dir / "hito@2x.png", Surface(6, 4, 0xFF000000u)));
    const auto loaded = platform::LoadPicture(bmp, 1);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->width, 3);
    // Pixel (1, 0) has an odd x + y, so it takes the magenta colour with full alpha: the 3-wide
    // BMP was read, not the 6 x 4 drawing.
    EXPECT_EQ(loaded->At(1, 0), 0xFFFF00FFu);
}

// Each way a larger drawing can be missing or unusable ends in the BMP enlarged.
struct FallbackCase {
    const char* name;
    const char* file;      // written beside the BMP, or null
    std::string bytes;     // its content when not a PNG of the given size
    int pngWidth, pngHeight;
};

class PictureFallbackTest : public PictureFileTest, public ::testing::WithParamInterface<FallbackCase> {};

// The 3 x 2 BMP at scale 2 must become 6 x 4, with pixel (x, y) equal to the BMP's (x / 2, y / 2).
TEST_P(PictureFallbackTest, EnlargesTheBmpWithNearestPixels) {
    const FallbackCase& c = GetParam();
    if (c.file && c.pngWidth > 0) {
        ASSERT_TRUE(platform::WritePng(dir / c.file, Surface(c.pngWidth, c.pngHeight, 0xFF000000u)));
    } else if (c.file) {
        WriteBytes(c.file, c.bytes);
    }
    const auto loaded = platform::LoadPicture(bmp, 2);
    ASSERT_TRUE(loaded);
    ASSERT_EQ(loaded->width, 6);
    ASSERT_EQ(loaded->height, 4);
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 6; ++x) EXPECT_EQ(loaded->At(x, y), 0xFF000000u | Checker(x / 2, y / 2)) << x << "," << y;
    }
}

// The cases are: no drawing at all, a PNG signature followed by junk, a file that is not a PNG, a
// 5 x 4 drawing where 6 x 4 is needed, and only a drawing for scale 3. The lambda names each
// instance after its name field.
INSTANTIATE_TEST_SUITE_P(
    Cases, PictureFallbackTest,
    ::testing::Values(FallbackCase{"Missing", nullptr, "", 0, 0},
                      FallbackCase{"Damaged", "hito@2x.png", "\x89PNG\r\n\x1a\nnot really", 0, 0},
                      FallbackCase{"NotAPicture", "hito@2x.png", "hello", 0, 0},
                      FallbackCase{"SidesNotMultiples", "hito@2x.png", "", 5, 4},
                      FallbackCase{"OtherScaleOnly", "hito@3x.png", "", 9, 6}),
    [](const auto& info) { return std::string(info.param.name); });

// With the BMP gone too there is nothing to fall back on, at either scale.
TEST_F(PictureFileTest, NothingWhenTheBmpIsMissingToo) {
    EXPECT_FALSE(platform::LoadPicture(dir / "none.bmp", 2));
    EXPECT_FALSE(platform::LoadPicture(dir / "none.bmp", 1));
}

TEST(DecodePng, RefusesTruncatedData) {
    ScratchDir dir("png-decode");
    Surface picture(4, 4, 0xFF336699u);
    ASSERT_TRUE(platform::WritePng(dir / "p.png", picture));
    std::ifstream in(dir / "p.png", std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), {});
    std::string why;
    const auto whole = platform::DecodePng(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), &why);
    ASSERT_TRUE(whole);
    EXPECT_EQ(whole->pixels, picture.pixels);
    // The cuts are: nothing at all, only the 8-byte PNG signature, the signature plus the 25-byte
    // IHDR chunk, and 13 bytes short of the end, which removes the 12-byte IEND chunk and one byte
    // more. Each must fail and give a reason.
    for (size_t cut : {size_t{0}, size_t{8}, size_t{33}, bytes.size() - 13}) {
        EXPECT_FALSE(platform::DecodePng(reinterpret_cast<const uint8_t*>(bytes.data()), cut, &why)) << cut;
        EXPECT_FALSE(why.empty());
    }
}

// A write cut short (as on a full disk; here a file size limit in a child process) is a
// failure that says why, and no cut-off file stays behind.
TEST(WritePng, APictureThatCannotBeWrittenWhollyIsAFailureAndLeavesNoFile) {
    ScratchDir dir("png-cut");
    Surface noise(256, 256);
    // The noise from this linear congruential sequence is there so that the picture cannot
    // compress below the 8192-byte limit.
    uint32_t seed = 12345;
    for (uint32_t& p : noise.pixels) {
        seed = seed * 1664525u + 1013904223u;
        p = 0xFF000000u | (seed >> 8);
    }
    const std::string path = dir / "cut.png";
    constexpr rlim_t kLimit = 8192;
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    // Only the child process gets the limit. SIGXFSZ is ignored so that going past the limit fails
    // the write with EFBIG instead of killing the process.
    if (child == 0) {
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{kLimit, kLimit};
        // Exit code 4, outside the codes the parent explains, means the limit could not be set.
        if (setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(4);
        const bool written = platform::WritePng(path, noise);
        // errno is read at once, before any further call can change it.
        const int error = errno;
        // The exit code is checked in this order: a write reported as done is 1, a leftover file
        // is 2, any errno other than EFBIG is 3, and 0 means every expectation held.
        _exit(written ? 1 : access(path.c_str(), F_OK) == 0 ? 2 : error != EFBIG ? 3 : 0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "1: said written; 2: a cut-off file is left; 3: errno is not EFBIG";
    EXPECT_FALSE(std::filesystem::exists(path));
    // Written without the limit, the same picture is larger than kLimit, which shows the child's
    // write really did run into the limit.
    ASSERT_TRUE(platform::WritePng(path, noise)) << "without the limit the picture is written";
    EXPECT_GT(std::filesystem::file_size(path), kLimit);
}

TEST(ScaleNearest, EveryPixelBecomesABlock) {
    Surface source(2, 1);
    source.pixels = {1u, 2u};
    // Scaling 2 x 1 by 3 gives 6 x 3, with each source pixel a 3 x 3 block.
    const Surface big = platform::ScaleNearest(source, 3);
    ASSERT_EQ(big.width, 6);
    ASSERT_EQ(big.height, 3);
    for (int y = 0; y < 3; ++y) EXPECT_EQ(std::vector<uint32_t>(big.Row(y), big.Row(y) + 6),
                                          (std::vector<uint32_t>{1, 1, 1, 2, 2, 2}));
}

// Into a picture of its own: only the blocks of the area's pixels, clipped to the source.
TEST(ScaleNearest, AnAreaFillsOnlyItsOwnBlocks) {
    Surface source(5, 4);
    // Every pixel gets its own value, so a block put in the wrong place would show.
    for (size_t i = 0; i < source.pixels.size(); ++i) source.pixels[i] = 0xFF000000u + static_cast<uint32_t>(i);
    const Surface whole = platform::ScaleNearest(source, 3);
    // The areas include one that runs past the source's edge, one starting at negative
    // coordinates, and one of zero width.
    for (const PixelRect area : {PixelRect{1, 1, 3, 2}, PixelRect{0, 0, 5, 4}, PixelRect{3, 2, 9, 9},
                                 PixelRect{-2, -1, 1, 1}, PixelRect{2, 2, 2, 4}}) {
        // The output is the source times 3 and starts filled with 7, so any write outside the
        // area's blocks shows.
        Surface out(15, 12, 7u);
        platform::ScaleNearest(source, 3, area, &out);
        for (int y = 0; y < 12; ++y) {
            for (int x = 0; x < 15; ++x) {
                const bool inside = x / 3 >= area.x0 && x / 3 < area.x1 && y / 3 >= area.y0 && y / 3 < area.y1;
                ASSERT_EQ(out.At(x, y), inside ? whole.At(x, y) : 7u)
                    << x << "," << y << " for " << area.x0 << "," << area.y0 << " to " << area.x1 << "," << area.y1;
            }
        }
    }
}

}  // namespace
