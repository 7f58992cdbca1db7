// The game's WAV reader (SoundBuffer::LoadData) and the formats Load accepts, on
// small files built chunk by chunk, and the one stderr line for a file it cannot use.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "audio/sound_buffer.h"
#include "audio/sound_fixtures.h"
#include "audio/sound_object.h"
#include "support/headless_fixture.h"

namespace {

using fixtures::Chunk;
using fixtures::ChunkDeclaring;
using fixtures::FormatBody;
using fixtures::Riff;
using fixtures::U16;
using fixtures::U32;

// Each test here writes its files with WriteFile and builds paths from scratch; the fixture adds
// nothing of its own to HeadlessTest.
class WavLoadTest : public HeadlessTest {};

// Tag 1, two channels, 22050 Hz, 16 bits: FormatBody derives block align 2 × 2 = 4, the value the
// reader must hand back at the check of nBlockAlign.
const std::string kFormat = FormatBody(1, 2, 22050, 16);
// 22050 frames a second × 0.02 s gives the 441 frames, at 4 bytes each.
const std::string kSamples = fixtures::Tone(2, 16, 22050, 0.02, 440, 0.5);  // 441 frames
// 441 frames × 4 bytes (stereo, 16-bit) = 1764, the whole data chunk when the reader takes all of
// it.
const uint32_t kAll = 441 * 4;

// One file for the reader, what LoadData must return for it, and how many sample bytes an accepted
// file yields.
struct ReadCase {
    const char* name;
    std::string file;
    int32_t result;
    // Checked only when result is 1: "data ends early" yields the 10 bytes present, not the
    // declared 1000, and a declared 0xFFFFFFFF yields the 1764 the file holds.
    uint32_t dataSize;  // when read
};

TEST_F(WavLoadTest, ReaderTakesWhatItCanAndRefusesTheRest) {
    const ReadCase cases[] = {
        {"plain", Riff(Chunk("fmt ", kFormat) + Chunk("data", kSamples)), 1, kAll},
        {"extra chunks, odd sizes padded",
         Riff(Chunk("fmt ", kFormat) + Chunk("LIST", "abcd") + Chunk("junk", "xyz") + Chunk("fact", "1") +
              Chunk("data", kSamples)),
         1, kAll},
        {"18-byte format chunk", Riff(Chunk("fmt ", kFormat + U16(22)) + Chunk("data", kSamples)), 1, kAll},
        {"odd 17-byte format chunk", Riff(Chunk("fmt ", kFormat + "x") + Chunk("data", kSamples)), 1, kAll},
        {"format chunk not first", Riff(Chunk("LIST", "abcd") + Chunk("fmt ", kFormat) + Chunk("data", kSamples)),
         0, 0},
        {"no data chunk", Riff(Chunk("fmt ", kFormat) + Chunk("LIST", "abcd")), 0, 0},
        {"empty data chunk", Riff(Chunk("fmt ", kFormat) + Chunk("data", "")), 0, 0},
        {"data ends early", Riff(Chunk("fmt ", kFormat) + ChunkDeclaring("data", 1000, kSamples.substr(0, 10))), 1,
         10},
        {"data declares 4 GiB", Riff(Chunk("fmt ", kFormat) + ChunkDeclaring("data", 0xFFFFFFFF, kSamples)), 1, kAll},
        {"data size cut off", Riff(Chunk("fmt ", kFormat)) + "da" + "ta" + "\x10", 0, 0},
        {"chunk declares more than the file holds",
         Riff(Chunk("fmt ", kFormat) + ChunkDeclaring("LIST", 0xFFFFFFFF, "ab")), 0, 0},
        {"format chunk too short", Riff(Chunk("fmt ", kFormat.substr(0, 14)) + Chunk("data", kSamples)), 0, 0},
        {"format chunk cut off", Riff("fmt " + U32(16) + kFormat.substr(0, 8)), 0, 0},
        {"lower-case data id", Riff(Chunk("fmt ", kFormat) + Chunk("DATA", kSamples)), 0, 0},
        {"not RIFF", "RIFX" + Riff(Chunk("fmt ", kFormat) + Chunk("data", kSamples)).substr(4), 0, 0},
        {"not WAVE", "RIFF" + U32(4) + "AVI " + Chunk("fmt ", kFormat) + Chunk("data", kSamples), 0, 0},
        {"three bytes", "RIF", 0, 0},
        {"empty file", "", 0, 0},
    };
    // One reader serves every case, so no LoadData call may depend on what an earlier call left
    // behind, refused ones included.
    SoundBuffer reader;
    for (const ReadCase& c : cases) {
        SCOPED_TRACE(c.name);
        WAVEFORMATEX format{};
        // Preset to a value the reader must overwrite, so the check that cbSize is 0 shows
        // LoadData sets it rather than keeping the caller's.
        format.cbSize = 99;
        uint32_t size = 0;
        // Starts null so that a refused file is seen to hand out no buffer (checked just below).
        uint8_t* data = nullptr;
        const std::string path = WriteFile("case.wav", c.file);
        ASSERT_EQ(reader.LoadData(path.c_str(), format, size, data), c.result);
        if (c.result == 0) {
            EXPECT_EQ(data, nullptr);
            continue;
        }
        EXPECT_EQ(size, c.dataSize);
        // Compared with the same-length prefix of kSamples, e.g. the first 10 bytes for "data ends
        // early", so the bytes must come from the data chunk itself and not from a neighbouring
        // chunk or padding.
        EXPECT_TRUE(std::string(reinterpret_cast<char*>(data), size) == kSamples.substr(0, c.dataSize));
        EXPECT_EQ(format.wFormatTag, 1);
        EXPECT_EQ(format.nChannels, 2);
        EXPECT_EQ(format.nSamplesPerSec, 22050u);
        EXPECT_EQ(format.nBlockAlign, 4);
        EXPECT_EQ(format.wBitsPerSample, 16);
        EXPECT_EQ(format.cbSize, 0);
        // An accepted read leaves the caller owning data, freed with delete[].
        delete[] data;
    }
}

TEST_F(WavLoadTest, MissingFileFails) {
    SoundBuffer reader;
    WAVEFORMATEX format{};
    uint32_t size = 0;
    uint8_t* data = nullptr;
    EXPECT_EQ(reader.LoadData((scratch + "/none.wav").c_str(), format, size, data), 0);
}

// The cases sit on the edges of what Load takes: tag 1 only, one or two channels, 8 or 16 bits,
// 4000 to 192000 Hz, and 3999 and 192001 fall just outside.
TEST_F(WavLoadTest, LoadRefusesFormatsTheDeviceCannotPlayAndKeepsEveryVoiceEmpty) {
    struct FormatCase {
        const char* name;
        std::string format;
        int32_t result;
    };
    // In the block-align case the byte rate 176400 = 44100 × 4 is right for stereo 16-bit, so only
    // the declared align of 3 instead of 4 is wrong.
    const FormatCase cases[] = {
        {"16-bit stereo", FormatBody(1, 2, 44100, 16), 1},
        {"8-bit mono at 4 kHz", FormatBody(1, 1, 4000, 8), 1},
        {"192 kHz", FormatBody(1, 2, 192000, 16), 1},
        {"float samples", FormatBody(3, 2, 44100, 32), 0},
        {"24 bits", FormatBody(1, 2, 44100, 24), 0},
        {"three channels", FormatBody(1, 3, 44100, 16), 0},
        {"no channels", FormatBody(1, 0, 44100, 16), 0},
        {"below 4 kHz", FormatBody(1, 1, 3999, 8), 0},
        {"above 192 kHz", FormatBody(1, 1, 192001, 16), 0},
        {"wrong block align", U16(1) + U16(2) + U32(44100) + U32(176400) + U16(3) + U16(16), 0},
    };
    SoundObject device;
    ASSERT_EQ(device.Init(nullptr, DSSCL_NORMAL), 1);
    for (const FormatCase& c : cases) {
        SCOPED_TRACE(c.name);
        SoundBuffer sound;
        // Three voices are asked for; afterwards all three must hold a buffer when the format is
        // taken and none when it is refused, never some of them.
        sound.Init(device.GetObjectA(), 3);
        // The data chunk is always the stereo 16-bit kSamples; only the format chunk changes from
        // case to case.
        const std::string path = WriteFile("f.wav", Riff(Chunk("fmt ", c.format) + Chunk("data", kSamples)));
        EXPECT_EQ(sound.Load(path.c_str()), c.result);
        for (uint32_t i = 0; i < 3; ++i) EXPECT_EQ(sound.buffers[i] != nullptr, c.result == 1) << i;
    }
}

TEST_F(WavLoadTest, AFileThatCannotBeUsedIsReportedOnceWithItsReason) {
    struct ReportCase {
        const char* name;
        std::optional<std::string> file;  // none: no such file
        const char* reason;
    };
    // Cases without a file give a path in the scratch folder built from their name; the "folder"
    // case then creates a directory at that path.
    const ReportCase cases[] = {
        {"missing", std::nullopt, "cannot open"},
        {"folder", std::nullopt, "is a directory"},
        {"noise", std::string("\x13\x07noise and more noise"), "not a RIFF/WAVE file"},
        {"empty-data", Riff(Chunk("fmt ", kFormat) + Chunk("data", "")), "no samples"},
        {"float", Riff(Chunk("fmt ", FormatBody(3, 2, 44100, 32)) + Chunk("data", kSamples)),
         "sound format not playable"},
    };
    SoundObject device;
    ASSERT_EQ(device.Init(nullptr, DSSCL_NORMAL), 1);
    for (const ReportCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path =
            c.file ? WriteFile(std::string(c.name) + ".wav", *c.file) : scratch + "/" + c.name + ".wav";
        if (c.reason == std::string("is a directory")) std::filesystem::create_directory(path);
        ::testing::internal::CaptureStderr();
        // Two loads through fresh SoundBuffers, yet only one stderr line is expected, so a path is
        // reported once however often it fails to load.
        for (int load = 0; load < 2; ++load) {
            SoundBuffer sound;
            sound.Init(device.GetObjectA(), 2);
            EXPECT_EQ(sound.Load(path.c_str()), 0);
        }
        // The line is the fixed prefix, the path as given, and the reason, ended by a single
        // newline.
        EXPECT_EQ(::testing::internal::GetCapturedStderr(), "zubarino: " + path + ": " + c.reason + "\n");
    }
}

}  // namespace
