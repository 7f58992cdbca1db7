// The game drawn at 2× and 3× end to end, through the scenario runner: the states and
// sound commands of every frame are those of 1×, every shot is k times larger and,
// averaged back down, looks like the 1× shot; a pack with 1× pictures only still runs.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>


#include "platform/image/image.h"
#include "support/command_run.h"
#include "support/scratch_dir.h"

namespace {

// Runs the scenario executable as a child process inside a scratch folder, and compares its
// standard output, standard error and PNG shots.
class RenderScale : public ::testing::Test {
protected:
    ScratchDir dir{"render-scale"};

    CommandResult Run(const std::string& args, const std::string& tag) {
        return RunCommand(std::string(ZUBARINO_SCENARIO) + " " + args, dir.path(), tag);
    }

    // A file that is missing or fails to decode gives an empty Surface. The cases catch this with
    // Empty() or with the size checks.
    static Surface Picture(const std::string& path) {
        const std::string bytes = Slurp(path);
        auto surface = platform::DecodePng(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
        return surface ? *surface : Surface{};
    }
};

// Each k × k block of big averaged into one pixel.
Surface AveragedDown(const Surface& big, int k) {
    // Integer division drops any remainder. The shots compared here are exact multiples of k, so
    // no pixel is lost.
    Surface small(big.width / k, big.height / k);
    for (int y = 0; y < small.height; ++y) {
        for (int x = 0; x < small.width; ++x) {
            uint32_t sum[3] = {};
            for (int dy = 0; dy < k; ++dy) {
                for (int dx = 0; dx < k; ++dx) {
                    const uint32_t p = big.At(x * k + dx, y * k + dy);
                    // Only the three low bytes are summed; alpha is ignored and set to opaque
                    // below.
                    for (int c = 0; c < 3; ++c) sum[c] += (p >> (8 * c)) & 255;
                }
            }
            uint32_t p = 0xFF000000u;
            // Adding k × k / 2 rounds to the nearest value. For example, at k = 3 a sum of 14
            // gives (14 + 4) / 9 = 2, where plain division would give 1.
            for (int c = 0; c < 3; ++c) p |= ((sum[c] + k * k / 2) / (k * k)) << (8 * c);
            small.Row(y)[x] = p;
        }
    }
    return small;
}

// Mean absolute difference per channel of two pictures of one size.
double MeanDifference(const Surface& a, const Surface& b) {
    double total = 0;
    // b is indexed with a's positions, so both pictures must have the same size; the callers
    // assert the sizes first.
    for (size_t i = 0; i < a.pixels.size(); ++i) {
        for (int c = 0; c < 3; ++c) {
            total += std::abs(static_cast<int>((a.pixels[i] >> (8 * c)) & 255) -
                              static_cast<int>((b.pixels[i] >> (8 * c)) & 255));
        }
    }
    return total / (3.0 * static_cast<double>(a.pixels.size()));
}

// Through the opening, the title, play with a throw, and the pause menu, with a shot
// of each; every frame's state and sound commands dumped.
const std::string kGame =
    "--frames 420 --time 3 --mci-log --dump-every --key 100:return --key 200:return --key 300:space "
    "--keyup 302:space --key 400:escape";
struct Moment {
    const char* name;
    int frame;
};
// Each shot frame falls between the scripted keys. Frame 60 is before the first Return at 100, 150
// is between the two Returns, 350 comes after the throw at 300 and its release at 302, and 415
// comes after Escape at 400.
constexpr Moment kMoments[] = {{"opening", 60}, {"title", 150}, {"play", 350}, {"pause", 415}};

std::string Shots(const ScratchDir& dir, int k) {
    std::string args;
    for (const Moment& m : kMoments) {
        // Each shot's file name is the moment's name followed by the scale, for example play3.png.
        // The 1× and k× shots of one moment can then be paired.
        args += " --shot " + std::to_string(m.frame) + ":" + dir / (std::string(m.name) + std::to_string(k) + ".png");
    }
    return args;
}

TEST_F(RenderScale, StatesAndSoundsAreThoseOfOneTimesAndShotsLookTheSame) {
    const CommandResult one = Run(kGame + Shots(dir, 1), "k1");
    ASSERT_EQ(one.code, 0) << one.err;
    // With --dump-every, the 1× run prints at least one line for each of its 420 frames.
    ASSERT_GE(std::count(one.out.begin(), one.out.end(), '\n'), 420);
    for (int k : {2, 3}) {
        const std::string scale = std::to_string(k);
        const CommandResult scaled = Run(kGame + " --render-scale " + scale + Shots(dir, k), "k" + scale);
        ASSERT_EQ(scaled.code, 0) << scaled.err;
        // The whole standard output must match byte for byte, so every frame's state and every
        // sound command is the same at 2× and 3×.
        EXPECT_TRUE(scaled.out == one.out) << "states or sounds differ at " << k << "x";
        EXPECT_EQ(scaled.err.find("enlarged"), std::string::npos) << "the pack has its own " << k << "x pictures";
        for (const Moment& m : kMoments) {
            const Surface small = Picture(dir / (std::string(m.name) + "1.png"));
            const Surface big = Picture(dir / (std::string(m.name) + std::to_string(k) + ".png"));
            ASSERT_FALSE(small.Empty()) << m.name;
            ASSERT_EQ(big.width, small.width * k) << m.name << " at " << k;
            ASSERT_EQ(big.height, small.height * k) << m.name << " at " << k;
            EXPECT_LT(MeanDifference(AveragedDown(big, k), small), 4.0) << m.name << " at " << k;
        }
    }
}

// The copy keeps every folder and every file except the PNG files, so no picture made for a larger
// scale is available.
TEST_F(RenderScale, APackWithOnlyOneTimesPicturesRunsAtThreeTimes) {
    const std::filesystem::path pack = ZUBARINO_ASSET_DIR;
    const std::filesystem::path plain = dir / "plain";
    for (const auto& entry : std::filesystem::recursive_directory_iterator(pack)) {
        const auto relative = std::filesystem::relative(entry.path(), pack);
        if (entry.is_directory()) {
            std::filesystem::create_directories(plain / relative);
        } else if (entry.path().extension() != ".png") {
            std::filesystem::copy_file(entry.path(), plain / relative);
        }
    }
    const std::string args = kGame + " --assets " + plain.string();
    const CommandResult one = Run(args + Shots(dir, 1), "plain1");
    // Only the 3× run's exit code is asserted; the 1× run serves just as the reference for output
    // and shots.
    const CommandResult three = Run(args + " --render-scale 3" + Shots(dir, 3), "plain3");
    ASSERT_EQ(three.code, 0) << three.err;
    EXPECT_TRUE(three.out == one.out);
    // Standard error must hold exactly one line, and that line mentions "enlarged".
    EXPECT_EQ(std::count(three.err.begin(), three.err.end(), '\n'), 1) << three.err;
    EXPECT_NE(three.err.find("enlarged"), std::string::npos) << three.err;
    for (const Moment& m : kMoments) {
        const Surface small = Picture(dir / (std::string(m.name) + "1.png"));
        const Surface big = Picture(dir / (std::string(m.name) + "3.png"));
        ASSERT_EQ(big.width, small.width * 3) << m.name;
        EXPECT_LT(MeanDifference(AveragedDown(big, 3), small), 4.0) << m.name;
    }
}

}  // namespace
