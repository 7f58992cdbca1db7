// Checks the generated packs (the default Japanese one and the English one) against the
// shared list of asset files: every picture decodes as a BMP of its listed size, the
// same in both packs, pictures drawn without a colour key hold no key colour, keyed
// pictures carry no pink fringe, the drawings at 2x and 3x have k times the pixels, a
// crisp key and the look of the 1x picture, strips divide into the parts the game cuts
// them into, the English captions stay inside their rows, every sound decodes and
// lasts long enough, and generation repeats byte for byte.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <ostream>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "content/asset_files.h"
#include "platform/core/file_io.h"
#include "platform/core/options.h"
#include "platform/image/image.h"
#include "platform/image/scale.h"
#include "platform/sound/midi_tune.h"
#include "platform/sound/mixer.h"
#include "platform/sound/mp3_file.h"
#include "platform/sound/wav_file.h"
#include "support/scratch_dir.h"

namespace assets {

void PrintTo(const Picture& picture, std::ostream* os) { *os << picture.path; }
void PrintTo(const Sound& sound, std::ostream* os) { *os << sound.path; }

}  // namespace assets

namespace {

const std::string kPack = ZUBARINO_ASSET_DIR;
const std::string kEnglishPack = ZUBARINO_ASSET_DIR_EN;
constexpr uint32_t kKey = 0xFF00FF;

std::string ReadPackFile(const std::string& relative, const std::string& pack = kPack) {
    std::string why;
    auto bytes = platform::ReadFileBytes(pack + "/" + relative, size_t{64} << 20, &why);
    EXPECT_TRUE(bytes.has_value()) << relative << ": " << why;
    return bytes.value_or(std::string());
}

std::vector<assets::Picture> AllPictures() {
    std::vector<assets::Picture> all(assets::kPlayTextures.begin(), assets::kPlayTextures.end());
    all.push_back(assets::kThrower);
    all.insert(all.end(), assets::kOpeningPictures.begin(), assets::kOpeningPictures.end());
    all.insert(all.end(), assets::kTitlePictures.begin(), assets::kTitlePictures.end());
    return all;
}

Surface DecodePicture(const std::string& path, const std::string& pack = kPack) {
    const std::string bytes = ReadPackFile(path, pack);
    std::string why;
    auto surface = platform::DecodeBmp(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), &why);
    EXPECT_TRUE(surface.has_value()) << path << ": " << why;
    return surface.value_or(Surface());
}

// Pictures the game copies opaquely or blends without a colour key (the building,
// the panel colour, the game-over screen, the opening's backgrounds, close-ups and
// notice): a key-coloured pixel there would show as pink.
const std::set<std::string> kOpaque = {
    "gra/background/bin01.bmp", "gra/background/kouzi01.bmp", "gra/background/gameover.bmp",
    "gra/target.bmp",           "BMP/haikei.bmp",             "BMP/mup1.bmp",
    "BMP/mup2.bmp",             "BMP/mup3.bmp",               "BMP/tup1.bmp",
    "BMP/tup2.bmp",             "BMP/tup3.bmp",               "BMP/keikoku.bmp",
};

// An edge pixel next to a key pixel whose colour is a mix of the key and the colour
// just inside the shape: what anti-aliasing against magenta leaves behind.
size_t CountFringePixels(const Surface& s) {
    auto rgb = [&](int x, int y) { return s.At(x, y) & 0xFFFFFF; };
    auto channel = [](uint32_t c, int shift) { return static_cast<double>((c >> shift) & 255); };
    size_t fringe = 0;
    for (int y = 1; y + 1 < s.height; ++y)
        for (int x = 1; x + 1 < s.width; ++x) {
            const uint32_t p = rgb(x, y);
            if (p == kKey) continue;
            const int dx[4] = {1, -1, 0, 0}, dy[4] = {0, 0, 1, -1};
            for (int d = 0; d < 4; ++d) {
                if (rgb(x + dx[d], y + dy[d]) != kKey) continue;
                const uint32_t q = rgb(x - dx[d], y - dy[d]);  // the pixel further inside
                if (q == kKey) continue;
                // p = t * q + (1 - t) * key, solved on the green channel (key green is 0).
                if (channel(q, 8) < 40) continue;
                const double t = channel(p, 8) / channel(q, 8);
                if (t < 0.2 || t > 0.8) continue;
                bool mixed = true;
                for (int shift : {16, 0})
                    mixed = mixed && std::abs(t * channel(q, shift) + (1 - t) * 255 - channel(p, shift)) < 10;
                if (mixed) ++fringe;
                break;
            }
        }
    return fringe;
}

// A pixel that is not the key but lies within kNearKey of it on every channel: a
// colour pulled towards the key. No colour of the art comes that close.
constexpr int kNearKey = 48;

size_t CountNearKeyPixels(const Surface& s) {
    size_t near = 0;
    for (uint32_t argb : s.pixels) {
        const uint32_t p = argb & 0xFFFFFF;
        const int r = (p >> 16) & 255, g = (p >> 8) & 255, b = p & 255;
        near += p != kKey && 255 - r < kNearKey && g < kNearKey && 255 - b < kNearKey;
    }
    return near;
}

std::string TestName(const std::string& pack, const char* path) {
    std::string name = (pack == kPack ? "ja_" : "en_") + std::string(path);
    std::replace_if(name.begin(), name.end(), [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); }, '_');
    return name;
}

class PictureTest : public ::testing::TestWithParam<std::tuple<std::string, assets::Picture>> {};

TEST_P(PictureTest, DecodesAtItsListedSizeWithCleanKeyEdges) {
    const auto& [pack, picture] = GetParam();
    const Surface surface = DecodePicture(picture.path, pack);
    ASSERT_EQ(surface.width, picture.width) << picture.path;
    ASSERT_EQ(surface.height, picture.height) << picture.path;

    size_t keyed = 0;
    for (uint32_t argb : surface.pixels) keyed += (argb & 0xFFFFFF) == kKey;
    const size_t fringe = CountFringePixels(surface);
    EXPECT_EQ(fringe, 0u) << picture.path << " has pixels blended towards the key colour";
    if (kOpaque.count(picture.path)) {
        EXPECT_EQ(keyed, 0u) << picture.path << " must be opaque";
    } else {
        EXPECT_LT(keyed, surface.pixels.size()) << picture.path << " is empty";
    }
    // The front-end's colour-keyed pictures are drawn over scenes that must show
    // around them (a play block may fill its whole footprint).
    const std::string path = picture.path;
    if (!kOpaque.count(path) && (path.rfind("BMP/", 0) == 0 || path.rfind("b/", 0) == 0)) {
        EXPECT_GT(keyed, 0u) << path << " should let what lies behind show through";
    }
}

INSTANTIATE_TEST_SUITE_P(Pack, PictureTest,
                         ::testing::Combine(::testing::Values(kPack, kEnglishPack), ::testing::ValuesIn(AllPictures())),
                         [](const auto& info) {
                             return TestName(std::get<0>(info.param), std::get<1>(info.param).path);
                         });

// The pack's drawing of a picture at `scale` times its pixels.
Surface DecodeScaledPicture(const std::string& path, int scale, const std::string& pack) {
    const std::string name = platform::ScaledPictureName(path, scale);
    const std::string bytes = ReadPackFile(name, pack);
    std::string why;
    auto surface = platform::DecodePng(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), &why);
    EXPECT_TRUE(surface.has_value()) << name << ": " << why;
    return surface.value_or(Surface());
}

// How far a drawing at k times the pixels, shrunk back by k, lies from the 1x picture.
// A k x k block shrinks to the key when more than half of it is key, else to the mean
// of its other pixels. Over both packs at 2x and 3x the key agrees on at least 98.2%
// of pixels and the colours differ by at most 4.5 per channel (a 32 x 32 sprite, all
// outline); the bounds below leave room for small changes to the art.
struct Likeness {
    double sameKey;       // share of pixels keyed in both or in neither
    double meanChannel;   // mean absolute difference per channel where neither is key
};

Likeness CompareShrunk(const Surface& small, const Surface& big, int k) {
    size_t sameKey = 0, compared = 0;
    double difference = 0;
    for (int y = 0; y < small.height; ++y)
        for (int x = 0; x < small.width; ++x) {
            int keyed = 0;
            double sum[3] = {0, 0, 0};
            for (int dy = 0; dy < k; ++dy)
                for (int dx = 0; dx < k; ++dx) {
                    const uint32_t p = big.At(x * k + dx, y * k + dy) & 0xFFFFFF;
                    if (p == kKey) {
                        ++keyed;
                        continue;
                    }
                    for (int c = 0; c < 3; ++c) sum[c] += (p >> (16 - 8 * c)) & 255;
                }
            const bool bigKey = 2 * keyed > k * k;
            const uint32_t p = small.At(x, y) & 0xFFFFFF;
            const bool smallKey = p == kKey;
            sameKey += bigKey == smallKey;
            if (bigKey || smallKey) continue;
            for (int c = 0; c < 3; ++c)
                difference += std::abs(sum[c] / (k * k - keyed) - static_cast<double>((p >> (16 - 8 * c)) & 255));
            compared += 3;
        }
    return {static_cast<double>(sameKey) / small.pixels.size(), compared ? difference / compared : 0.0};
}

class ScaledPictureTest
    : public ::testing::TestWithParam<std::tuple<std::string, assets::Picture, int>> {};

TEST_P(ScaledPictureTest, IsTheSameDrawingWithFinerPixelsAndACrispKey) {
    const auto& [pack, picture, scale] = GetParam();
    const Surface big = DecodeScaledPicture(picture.path, scale, pack);
    ASSERT_EQ(big.width, scale * picture.width) << picture.path;
    ASSERT_EQ(big.height, scale * picture.height) << picture.path;

    EXPECT_EQ(CountNearKeyPixels(big), 0u) << picture.path << " has colours pulled towards the key";
    EXPECT_EQ(CountFringePixels(big), 0u) << picture.path << " has pixels blended towards the key colour";
    size_t keyed = 0;
    for (uint32_t argb : big.pixels) keyed += (argb & 0xFFFFFF) == kKey;
    if (kOpaque.count(picture.path)) {
        EXPECT_EQ(keyed, 0u) << picture.path << " must be opaque";
    }

    const Surface small = DecodePicture(picture.path, pack);
    ASSERT_EQ(small.width, picture.width);
    const Likeness likeness = CompareShrunk(small, big, scale);
    EXPECT_GE(likeness.sameKey, 0.97) << picture.path;
    EXPECT_LT(likeness.meanChannel, 8.0) << picture.path;
    // Drawn again, not enlarged: its edges fall between the 1x picture's pixels (from 2%
    // of the pixels in the large scenes to 75% in the small blocks differ from the 1x
    // picture enlarged; only the panel, one flat colour, has no edges).
    if (picture.path != std::string("gra/background/bin01.bmp")) {
        const Surface nearest = platform::ScaleNearest(small, scale);
        size_t differ = 0;
        for (size_t i = 0; i < big.pixels.size(); ++i)
            differ += (big.pixels[i] & 0xFFFFFF) != (nearest.pixels[i] & 0xFFFFFF);
        EXPECT_GT(differ, big.pixels.size() / 100) << picture.path << " is the 1x picture enlarged";
    }
}

INSTANTIATE_TEST_SUITE_P(Pack, ScaledPictureTest,
                         ::testing::Combine(::testing::Values(kPack, kEnglishPack), ::testing::ValuesIn(AllPictures()),
                                            ::testing::Range(2, platform::options::kMaxRenderScale + 1)),
                         [](const auto& info) {
                             return TestName(std::get<0>(info.param), std::get<1>(info.param).path) + "_at_" +
                                    std::to_string(std::get<2>(info.param)) + "x";
                         });

const assets::Picture& Listed(const std::string& path) {
    static const std::vector<assets::Picture> all = AllPictures();
    const auto it = std::find_if(all.begin(), all.end(), [&](const auto& p) { return path == p.path; });
    if (it == all.end()) ADD_FAILURE() << path << " is not listed";
    return *it;
}

TEST(PackGeometry, StripsDivideIntoTheirParts) {
    const auto& mrun = Listed("BMP/mrun.bmp");
    const auto& trun = Listed("BMP/trun.bmp");
    const auto& moji = Listed("BMP/moji.bmp");
    const auto& sparks = Listed("BMP/biribiri.bmp");
    const auto& resting = Listed("BMP/mattari1.bmp");
    EXPECT_EQ(mrun.width, assets::kRunnerParts * assets::kRunnerPartWidth);
    EXPECT_EQ(trun.width, assets::kRunnerParts * assets::kRunnerPartWidth);
    EXPECT_EQ(moji.height, assets::kCaptionRows * assets::kCaptionRowHeight);
    EXPECT_EQ(sparks.width, 2 * assets::kSparkPartWidth);
    EXPECT_EQ(resting.width % 2, 0);
    EXPECT_EQ(assets::kThrower.width, 4 * assets::kThrower.height);
    for (const char* menu : {"b/moji1.bmp", "b/moji2.bmp"})
        EXPECT_EQ(Listed(menu).height, 2 * assets::kMenuRowHeight) << menu;
}

TEST(PackGeometry, OpeningPicturesFitTheirScreenPlaces) {
    // The street tiles two copies side by side while moving up to 100 pixels a frame.
    const auto& street = Listed("BMP/haikei.bmp");
    EXPECT_GE(street.width, 640 + 100);
    EXPECT_EQ(street.height, 480);
    EXPECT_GE(Listed("BMP/keri2.bmp").width, 300);
    const auto& notice = Listed("BMP/keikoku.bmp");
    EXPECT_EQ(notice.width, 640);
    EXPECT_LE(notice.height, 480 - 420);
    for (const char* closeUp : {"BMP/mup1.bmp", "BMP/mup2.bmp", "BMP/mup3.bmp", "BMP/tup1.bmp", "BMP/tup2.bmp", "BMP/tup3.bmp"}) {
        EXPECT_EQ(Listed(closeUp).width, 640) << closeUp;
        EXPECT_EQ(Listed(closeUp).height, 480) << closeUp;
    }
    EXPECT_LE(Listed("b/taitl.bmp").width, 640);
}

TEST(PackGeometry, PlayPicturesMatchTheField) {
    for (int t = assets::kFirstEnemyTexture; t <= assets::kLastEnemyTexture; ++t) {
        EXPECT_EQ(assets::kPlayTextures[t].width, 32) << assets::kPlayTextures[t].path;
        EXPECT_EQ(assets::kPlayTextures[t].height, 32) << assets::kPlayTextures[t].path;
    }
    const int blockSizes[6][2] = {{64, 32}, {64, 32}, {96, 32}, {32, 32}, {32, 32}, {32, 96}};
    for (int kind = 0; kind < 6; ++kind) {
        const auto& block = assets::kPlayTextures[assets::kFirstBlockTexture + kind];
        EXPECT_EQ(block.width, blockSizes[kind][0]) << block.path;
        EXPECT_EQ(block.height, blockSizes[kind][1]) << block.path;
    }
    for (int t : {assets::kBuildingTexture, assets::kGameOverTexture, assets::kClearTexture}) {
        EXPECT_EQ(assets::kPlayTextures[t].width, 580);
        EXPECT_EQ(assets::kPlayTextures[t].height, 745);
    }
}

TEST(PackGeometry, BuildingWallAndSkyDifferFromTheFloors) {
    // The wall column (x 383..414) stands apart from the floors and rises above the
    // top row to the roof at y 74, where the sky is above it.
    const Surface building = DecodePicture("gra/background/kouzi01.bmp");
    ASSERT_EQ(building.width, 580);
    const uint32_t floorCell = building.At(63 + 32 * 9 + 16, 105 + 32 * 10 + 12) & 0xFFFFFF;
    const uint32_t wall = building.At(398, 105 + 32 * 10 + 12) & 0xFFFFFF;
    const uint32_t aboveRoof = building.At(398, 60) & 0xFFFFFF;
    const uint32_t roofWall = building.At(398, 90) & 0xFFFFFF;
    EXPECT_NE(floorCell, wall);
    EXPECT_NE(aboveRoof, roofWall);
}

// Sounds ------------------------------------------------------------------------

double WavSeconds(const std::string& path, std::vector<int16_t>* samples = nullptr, const std::string& pack = kPack) {
    const std::string bytes = ReadPackFile(path, pack);
    std::string why;
    auto wav = platform::sound::ParseWav(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), &why);
    EXPECT_TRUE(wav.has_value()) << path << ": " << why;
    if (!wav) return 0;
    EXPECT_EQ(wav->format.bitsPerSample, 16) << path;
    const size_t frames = wav->sampleBytes / platform::sound::BytesPerFrame(wav->format);
    if (samples) {
        samples->resize(wav->sampleBytes / 2);
        std::memcpy(samples->data(), wav->samples, samples->size() * 2);
    }
    return static_cast<double>(frames) / wav->format.rate;
}

double Mp3Seconds(const std::string& path, const std::string& pack = kPack) {
    const std::string bytes = ReadPackFile(path, pack);
    std::string why;
    auto mix = platform::sound::DecodeMp3(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), &why);
    EXPECT_TRUE(mix) << path << ": " << why;
    if (!mix) return 0;
    return static_cast<double>(mix->frames) / platform::sound::kMixRate;
}

// Plays a MIDI file to its end and returns its length; peak is the loudest sample.
double MidiSeconds(const std::string& path, float* peak, const std::string& pack) {
    const std::string bytes = ReadPackFile(path, pack);
    EXPECT_TRUE(platform::sound::IsMidiFile(bytes)) << path;
    platform::sound::MidiTune tune;
    tune.Load(bytes);
    tune.Start(0, 0);
    constexpr size_t kChunk = 4800;
    std::vector<float> buffer(kChunk * platform::sound::kMixChannels);
    size_t frames = 0;
    *peak = 0;
    while (frames < size_t{120} * platform::sound::kMixRate) {
        std::fill(buffer.begin(), buffer.end(), 0.0f);
        const bool ended = tune.Mix(buffer.data(), kChunk);
        for (float s : buffer) *peak = std::max(*peak, std::abs(s));
        frames += kChunk;
        if (ended) break;
    }
    return static_cast<double>(frames) / platform::sound::kMixRate;
}

class SoundTest : public ::testing::TestWithParam<std::tuple<std::string, assets::Sound>> {};

TEST_P(SoundTest, DecodesAndLastsLongEnough) {
    const auto& [pack, sound] = GetParam();
    switch (sound.format) {
        case assets::SoundFormat::Wav: {
            std::vector<int16_t> samples;
            EXPECT_GE(WavSeconds(sound.path, &samples, pack), sound.minSeconds) << sound.path;
            int16_t loudest = 0;
            for (int16_t s : samples) loudest = std::max<int16_t>(loudest, static_cast<int16_t>(std::abs(s)));
            EXPECT_GT(loudest, 8000) << sound.path << " is too quiet";
            break;
        }
        case assets::SoundFormat::Mp3:
            EXPECT_GE(Mp3Seconds(sound.path, pack), sound.minSeconds) << sound.path;
            break;
        case assets::SoundFormat::Midi: {
            float peak = 0;
            EXPECT_GE(MidiSeconds(sound.path, &peak, pack), sound.minSeconds) << sound.path;
            EXPECT_GT(peak, 0.05f) << sound.path << " is silent";
            break;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Pack, SoundTest,
                         ::testing::Combine(::testing::Values(kPack, kEnglishPack), ::testing::ValuesIn(assets::kSounds)),
                         [](const auto& info) {
                             return TestName(std::get<0>(info.param), std::get<1>(info.param).path);
                         });

TEST(PackSounds, PlayMusicJoinsWithoutAClick) {
    std::vector<int16_t> samples;
    WavSeconds("sound/oi.wav", &samples);
    ASSERT_GT(samples.size(), 2u);
    // The jump from the last sample back to the first is no bigger than the music's
    // own typical step.
    std::vector<int> steps;
    for (size_t i = 1; i < samples.size(); ++i) steps.push_back(std::abs(samples[i] - samples[i - 1]));
    std::nth_element(steps.begin(), steps.begin() + steps.size() * 99 / 100, steps.end());
    const int typical = steps[steps.size() * 99 / 100];
    EXPECT_LE(std::abs(samples.front() - samples.back()), typical);
}

TEST(PackSounds, GameOverMp3MatchesTheWavLength) {
    EXPECT_NEAR(Mp3Seconds("sound/ketya.mp3"), WavSeconds("sound/kecha.wav"), 0.2);
}

// The English pack -----------------------------------------------------------------

TEST(EnglishPack, HoldsEveryFileWithEveryPictureAtItsJapaneseSize) {
    for (const assets::Picture& picture : AllPictures()) {
        const Surface japanese = DecodePicture(picture.path);
        const Surface english = DecodePicture(picture.path, kEnglishPack);
        EXPECT_EQ(english.width, japanese.width) << picture.path;
        EXPECT_EQ(english.height, japanese.height) << picture.path;
        EXPECT_EQ(ReadPackFile(picture.path, kEnglishPack).size(), ReadPackFile(picture.path).size()) << picture.path;
    }
    for (const assets::Sound& sound : assets::kSounds)
        EXPECT_TRUE(std::filesystem::is_regular_file(kEnglishPack + "/" + sound.path)) << sound.path;
}

TEST(EnglishPack, EachCaptionStaysInsideItsRow) {
    // The opening shows one row of the caption column at a time: ink on a row's edge
    // lines means its text was cut off there or spills into the next row.
    const Surface captions = DecodePicture("BMP/moji.bmp", kEnglishPack);
    ASSERT_EQ(captions.height, assets::kCaptionRows * assets::kCaptionRowHeight);
    for (int row = 0; row < assets::kCaptionRows; ++row) {
        const int top = row * assets::kCaptionRowHeight, bottom = top + assets::kCaptionRowHeight - 1;
        int inked = 0;
        for (int y = top; y <= bottom; ++y)
            for (int x = 0; x < captions.width; ++x) {
                if ((captions.At(x, y) & 0xFFFFFF) == kKey) continue;
                ++inked;
                EXPECT_TRUE(x > 0 && x < captions.width - 1 && y > top && y < bottom)
                    << "caption row " << row << " has ink on its edge at (" << x << ", " << y << ")";
            }
        EXPECT_GT(inked, 0) << "caption row " << row << " is empty";
    }
}

// Determinism --------------------------------------------------------------------

class PackGeneration : public ::testing::TestWithParam<std::string> {};

TEST_P(PackGeneration, RepeatsByteForByte) {
    const std::string& pack = GetParam();
    const ScratchDir scratch("assets-again");
    const std::filesystem::path again = scratch.path();
    const std::string language = pack == kPack ? "" : " --lang en";
    const std::string command =
        std::string("\"") + ZUBARINO_ASSETGEN + "\"" + language + " \"" + again.string() + "\" > /dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0);
    size_t compared = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(again)) {
        if (!entry.is_regular_file()) continue;
        const std::string relative = std::filesystem::relative(entry.path(), again).string();
        std::string why;
        const auto fresh = platform::ReadFileBytes(entry.path().string(), size_t{64} << 20, &why);
        ASSERT_TRUE(fresh.has_value()) << why;
        EXPECT_TRUE(*fresh == ReadPackFile(relative, pack)) << relative << " differs between runs";
        ++compared;
    }
    // Each picture at every scale, each sound once.
    EXPECT_EQ(compared, AllPictures().size() * platform::options::kMaxRenderScale + assets::kSounds.size());
}

INSTANTIATE_TEST_SUITE_P(Pack, PackGeneration, ::testing::Values(kPack, kEnglishPack),
                         [](const auto& info) { return std::string(info.param == kPack ? "ja" : "en"); });

}  // namespace
