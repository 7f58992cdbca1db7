// The MCI player through Music: end-of-play notifications, restarts, stop, aliases,
// and the three kinds of file (WAV, MIDI, MP3) heard in the mixer's output.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "audio/music.h"
#include "audio/notify_window.h"
#include "audio/sound_fixtures.h"
#include "platform/core/clock.h"
#include "platform/sound/mci.h"
#include "platform/sound/mixer.h"
#include "platform/sound/output.h"
#include "support/headless_fixture.h"

namespace {

using fixtures::Notice;
using fixtures::WaitNotices;
using platform::sound::kMixRate;

// Each test gets a fresh Music, a window that receives MM_MCINOTIFY, and two WAV files of
// different lengths in the scratch folder.
class MusicTest : public HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        hwnd = fixtures::MakeNotifyWindow();
        ASSERT_NE(hwnd, nullptr);
        // The short file is 0.2 s of mono 16-bit audio at 22050 Hz, so it ends 200 ms after it
        // starts. The long file lasts 0.5 s, which lets a test tell the two apart by when the end
        // notification arrives.
        shortWav = WriteFile("short.wav", fixtures::ToneWav(1, 16, 22050, 0.2));
        longWav = WriteFile("long.wav", fixtures::ToneWav(2, 8, 11025, 0.5));
    }
    Music music;
    HWND hwnd = nullptr;
    std::string shortWav, longWav;
};

TEST_F(MusicTest, PlayToTheEndNotifiesSuccessOnce) {
    music.Music_Open(shortWav, "se");
    const uint64_t start = platform::clock::NowMs();
    music.Music_Play("se", hwnd);
    const std::vector<Notice> notices = WaitNotices(1000);
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0].code, MCI_NOTIFY_SUCCESSFUL);
    // Notices are looked for every millisecond, so the end is seen within a couple of ms of 200.
    EXPECT_NEAR(static_cast<double>(notices[0].atMs - start), 200, 2);
}

TEST_F(MusicTest, PlayOverAPlayingAliasRestartsIt) {
    music.Music_Open(shortWav, "se");
    const uint64_t start = platform::clock::NowMs();
    music.Music_Play("se", hwnd);
    // The second play comes 100 ms in. It supersedes the first play's notification and then runs
    // the full 200 ms, so the success notice arrives at 100 + 200 = 300 ms.
    WaitNotices(100);
    music.Music_Play("se", hwnd);
    const std::vector<Notice> notices = WaitNotices(1000);
    ASSERT_EQ(notices.size(), 2u);
    EXPECT_NE(notices[0].code, MCI_NOTIFY_SUCCESSFUL);
    EXPECT_EQ(notices[1].code, MCI_NOTIFY_SUCCESSFUL);
    EXPECT_NEAR(static_cast<double>(notices[1].atMs - start), 300, 2);
}

TEST_F(MusicTest, PlayAfterTheEndPlaysAgainFromTheStart) {
    music.Music_Open(shortWav, "se");
    music.Music_Play("se", hwnd);
    // 300 ms is past the 200 ms end, so the first play has finished before the second one is sent.
    ASSERT_EQ(WaitNotices(300).size(), 1u);
    const uint64_t again = platform::clock::NowMs();
    music.Music_Play("se", hwnd);
    const std::vector<Notice> notices = WaitNotices(1000);
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_NEAR(static_cast<double>(notices[0].atMs - again), 200, 2);
}

TEST_F(MusicTest, StopThenPlayStartsFromTheBeginning) {
    music.Music_Open(shortWav, "se");
    music.Music_Play("se", hwnd);
    // The stop at 150 ms, before the end, must give exactly one MCI_NOTIFY_ABORTED; the replay
    // then lasts the whole 200 ms.
    WaitNotices(150);
    music.Music_Stop("se");
    std::vector<Notice> notices = WaitNotices(500);
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0].code, MCI_NOTIFY_ABORTED);
    const uint64_t again = platform::clock::NowMs();
    music.Music_Play("se", hwnd);
    notices = WaitNotices(1000);
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0].code, MCI_NOTIFY_SUCCESSFUL);
    EXPECT_NEAR(static_cast<double>(notices[0].atMs - again), 200, 2);
}

// Raw MCI strings are used here, unlike Music: a bare play after stop goes on from where the stop
// left off. Stopping halfway therefore leaves half the length to play: 100 ms of the WAV and 500
// ms of the MIDI tune.
TEST_F(MusicTest, PlayWithoutSeekResumesWhereStopLeftOff) {
    const std::string tune = WriteFile("tune.mid", fixtures::MidiTune({60, 62}, 480));  // 1 s
    for (const auto& [path, lengthMs] : {std::pair{shortWav, 200}, std::pair{tune, 1000}}) {
        SCOPED_TRACE(path);
        ASSERT_EQ(mciSendStringA(("open " + path + " alias x").c_str(), nullptr, 0, nullptr), 0u);
        // Without the notify keyword, this play asks for no notice, so the WaitNotices call after
        // it only lets time pass.
        mciSendStringA("play x", nullptr, 0, hwnd);
        WaitNotices(lengthMs / 2);
        mciSendStringA("stop x", nullptr, 0, nullptr);
        WaitNotices(100);
        const uint64_t again = platform::clock::NowMs();
        mciSendStringA("play x notify", nullptr, 0, hwnd);
        const std::vector<Notice> notices = WaitNotices(2000);
        ASSERT_EQ(notices.size(), 1u);
        EXPECT_NEAR(static_cast<double>(notices[0].atMs - again), lengthMs / 2, 3);
        // Closing frees alias x for the next file in the loop.
        mciSendStringA("close x", nullptr, 0, nullptr);
    }
}

TEST_F(MusicTest, ASecondOpenUnderAUsedAliasFailsAndKeepsTheFirstFile) {
    EXPECT_EQ(mciSendStringA(("open " + shortWav + " alias se").c_str(), nullptr, 0, nullptr), 0u);
    // The alias is taken, so this open fails; the 200 ms end below shows that se still holds the
    // short file and not the 500 ms one.
    EXPECT_NE(mciSendStringA(("open " + longWav + " alias se").c_str(), nullptr, 0, nullptr), 0u);
    const uint64_t start = platform::clock::NowMs();
    music.Music_Play("se", hwnd);
    const std::vector<Notice> notices = WaitNotices(1000);
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_NEAR(static_cast<double>(notices[0].atMs - start), 200, 2);
}

TEST_F(MusicTest, CommandsOnClosedOrUnknownAliasesDoNothing) {
    music.Music_Open(shortWav, "se");
    music.Music_Close("se");
    music.Music_Close("se");
    music.Music_Play("se", hwnd);
    music.Music_Stop("never");
    music.Music_Play("never", hwnd);
    // Because se was closed, the raw play of it fails and so does a close of an alias never
    // opened; none of the calls above may post a notice.
    EXPECT_NE(mciSendStringA("play se notify", nullptr, 0, hwnd), 0u);
    EXPECT_NE(mciSendStringA("close never", nullptr, 0, nullptr), 0u);
    EXPECT_TRUE(WaitNotices(500).empty());
}

TEST_F(MusicTest, MissingOrUnplayableFilesLeaveTheAliasUnopened) {
    // This file has a RIFF and WAVE header but no fmt chunk. The .ogg file holds valid WAV bytes
    // and is refused all the same.
    const std::string notWav = WriteFile("bad.wav", "RIFF....WAVEjunk");
    const std::string unknownKind = WriteFile("tune.ogg", fixtures::ToneWav(1, 16, 22050, 0.2));
    for (const std::string& path : {scratch + "/missing.wav", notWav, unknownKind}) {
        SCOPED_TRACE(path);
        EXPECT_NE(mciSendStringA(("open " + path + " alias x").c_str(), nullptr, 0, nullptr), 0u);
        music.Music_Play("x", hwnd);
        EXPECT_TRUE(WaitNotices(300).empty());
    }
}

// Files the synthesiser's player cannot play, some of which would make it loop for
// ever: SMPTE timing, a division of 0 (its clock never moves), a longer header,
// format 3, no tracks, a chunk of another kind where the track should be, an
// end-of-track event that runs past the track's length, a tempo of 0.
TEST_F(MusicTest, MidiFilesThePlayerCannotPlayAreRefused) {
    const std::string good = fixtures::MidiTune({60}, 480);
    ASSERT_EQ(mciSendStringA(("open " + WriteFile("good.mid", good) + " alias good").c_str(), nullptr, 0, nullptr), 0u);
    // Copies the good tune and overwrites bytes at the given offset, keeping its length.
    auto patched = [&](size_t at, const std::string& bytes) { return std::string(good).replace(at, bytes.size(), bytes); };
    // The track data starts at byte 22. For the one-note tune the whole file is 45 bytes, so this
    // length is 45 - 22 - 1 = 22, one byte short, and it fits in the single low byte written at
    // offset 21.
    const auto trackLength = static_cast<char>(good.size() - 22 - 1);
    // Offsets in the tune: 4 is the header length, 8 the format, 10 the track count, 12 the
    // division, 14 the track chunk id, 18 the track length, and 26 the three tempo bytes of the
    // first event.
    const std::vector<std::string> bad = {
        patched(12, "\xE7\x28"),
        patched(12, std::string(2, '\0')),
        patched(4, std::string("\0\0\0\x08", 4)),
        patched(8, std::string("\0\x03", 2)),
        patched(10, std::string(2, '\0')),
        patched(14, "XFIL"),
        patched(18, std::string("\0\0\0", 3) + trackLength),
        patched(26, std::string(3, '\0')),
    };
    for (size_t i = 0; i < bad.size(); ++i) {
        const std::string path = WriteFile("bad" + std::to_string(i) + ".mid", bad[i]);
        SCOPED_TRACE(path);
        testing::internal::CaptureStderr();
        EXPECT_EQ(mciSendStringA(("open " + path + " alias x").c_str(), nullptr, 0, nullptr), MCIERR_INVALID_FILE);
        // Each refusal must also write a text containing "not a standard MIDI file" to stderr.
        EXPECT_NE(testing::internal::GetCapturedStderr().find("not a standard MIDI file"), std::string::npos);
    }
}

TEST_F(MusicTest, ClosingAPlayingAliasAbortsItsNotification) {
    music.Music_Open(shortWav, "se");
    music.Music_Play("se", hwnd);
    WaitNotices(50);
    music.Music_Close("se");
    const std::vector<Notice> notices = WaitNotices(500);
    // Closing at 50 ms gives one MCI_NOTIFY_ABORTED and no later success notice.
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0].code, MCI_NOTIFY_ABORTED);
}

TEST_F(MusicTest, VerbsKeywordsAndAliasesMatchInAnyCase) {
    ASSERT_EQ(mciSendStringA(("OPEN " + shortWav + " ALIAS Se").c_str(), nullptr, 0, nullptr), 0u);
    EXPECT_EQ(mciSendStringA("SEEK se To Start", nullptr, 0, nullptr), 0u);
    EXPECT_EQ(mciSendStringA("pLaY SE NOTIFY", nullptr, 0, hwnd), 0u);
    const std::vector<Notice> notices = WaitNotices(400);
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0].code, MCI_NOTIFY_SUCCESSFUL);
}

TEST_F(MusicTest, WavIsHeardAtItsLevelForItsLength) {
    // 0.3 s of a 500 Hz sine at amplitude 0.5 has an RMS of 0.5 / sqrt(2), about 0.354. From one
    // frame past 0.3 s the output must be exactly silent.
    const std::string path = WriteFile("loud.wav", fixtures::ToneWav(1, 16, 8000, 0.3, 500, 0.5));
    music.Music_Open(path, "loud");
    platform::sound::StartRecording();
    music.Music_Play("loud", hwnd);
    WaitNotices(500);
    const std::vector<float> heard = platform::sound::TakeRecording();
    EXPECT_NEAR(fixtures::Rms(heard, 0, kMixRate * 3 / 10), 0.5 / std::sqrt(2.0), 0.01);
    EXPECT_EQ(fixtures::Rms(heard, kMixRate * 3 / 10 + 1, kMixRate / 2), 0.0);
}

TEST_F(MusicTest, MidiTuneIsHeardAndEndsOnItsLastTick) {
    // 320 ticks are 320 / 480 of a 0.5 s beat, which is 1/3 s, so three notes take 1 s.
    const std::string path = WriteFile("tune.mid", fixtures::MidiTune({60, 64, 67}, 320));  // 3 x 1/3 s
    music.Music_Open(path, "tune");
    platform::sound::StartRecording();
    const uint64_t start = platform::clock::NowMs();
    music.Music_Play("tune", hwnd);
    const std::vector<Notice> notices = WaitNotices(1500);
    const std::vector<float> heard = platform::sound::TakeRecording();
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0].code, MCI_NOTIFY_SUCCESSFUL);
    EXPECT_NEAR(static_cast<double>(notices[0].atMs - start), 1000, 3);
    for (int third = 0; third < 3; ++third) {
        EXPECT_GT(fixtures::Rms(heard, third * kMixRate / 3, (third + 1) * kMixRate / 3), 0.01) << third;
    }
}

TEST_F(MusicTest, MidiStopThenPlayStartsFromTheBeginning) {
    const std::string path = WriteFile("tune.mid", fixtures::MidiTune({60, 62}, 480));  // 1 s
    music.Music_Open(path, "tune");
    music.Music_Play("tune", hwnd);
    WaitNotices(600);
    music.Music_Stop("tune");
    // Stopping at 600 ms gives one notice. The full 1000 ms of the replay then shows that it began
    // at the first tick and not at 600 ms.
    ASSERT_EQ(WaitNotices(100).size(), 1u);
    const uint64_t again = platform::clock::NowMs();
    music.Music_Play("tune", hwnd);
    const std::vector<Notice> notices = WaitNotices(1500);
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_NEAR(static_cast<double>(notices[0].atMs - again), 1000, 3);
}

TEST_F(MusicTest, MidiWithoutSoundfontPlaysSilentlyOnTimeAndSaysSoOnce) {
    // Points the synthesiser at a soundfont that does not exist. Two opens must print a single
    // line naming it, and playback must still keep time while staying silent.
    setenv("ZUBARINO_SOUNDFONT", (scratch + "/none.sf2").c_str(), 1);
    const std::string path = WriteFile("tune.mid", fixtures::MidiTune({60}, 480));
    testing::internal::CaptureStderr();
    music.Music_Open(path, "a");
    music.Music_Open(path, "b");
    const std::string said = testing::internal::GetCapturedStderr();
    // Unset straight after the opens so that no later test runs without its soundfont.
    unsetenv("ZUBARINO_SOUNDFONT");
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    EXPECT_NE(said.find("none.sf2"), std::string::npos) << said;
    platform::sound::StartRecording();
    const uint64_t start = platform::clock::NowMs();
    music.Music_Play("a", hwnd);
    const std::vector<Notice> notices = WaitNotices(800);
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_NEAR(static_cast<double>(notices[0].atMs - start), 500, 3);
    EXPECT_LT(fixtures::Rms(platform::sound::TakeRecording(), 0, kMixRate / 2), 1e-6);
}

TEST_F(MusicTest, Mp3DecodesAtItsOwnRateAndLength) {
    const std::string path = ZUBARINO_MP3_FIXTURE;  // 1 s of 1 kHz at 44.1 kHz, mono
    // The build leaves the fixture path empty when it could not make the MP3 file.
    if (path.empty()) GTEST_SKIP() << "lame or sox was missing when the build made the MP3 fixture";
    music.Music_Open(path, "mp3");
    platform::sound::StartRecording();
    const uint64_t start = platform::clock::NowMs();
    music.Music_Play("mp3", hwnd);
    const std::vector<Notice> notices = WaitNotices(1500);
    const std::vector<float> heard = platform::sound::TakeRecording();
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_NEAR(static_cast<double>(notices[0].atMs - start), 1000, 5);
    // A 1 kHz tone crosses zero upwards 1000 times a second at any playback rate.
    int crossings = 0;
    // The recording interleaves left and right, so index 2i is the left sample of frame i. From
    // 0.1 s to 0.9 s is 0.8 s, which gives 800 upward crossings at 1 kHz.
    for (size_t i = kMixRate / 10; i + 1 < kMixRate * 9 / 10; ++i) {
        if (heard[2 * i] < 0 && heard[2 * i + 2] >= 0) ++crossings;
    }
    EXPECT_NEAR(crossings, 800, 2);
    EXPECT_GT(fixtures::Rms(heard, kMixRate / 10, kMixRate * 9 / 10), 0.3);
}

// Each thread opens, plays, stops and closes 40 aliases of its own; the prefixes keep the names
// apart, so all 80 opens must succeed.
TEST_F(MusicTest, TwoThreadsSendCommandsAtOnce) {
    auto work = [&](const std::string& prefix, int* opened) {
        for (int i = 0; i < 40; ++i) {
            const std::string alias = prefix + std::to_string(i);
            if (mciSendStringA(("open " + shortWav + " alias " + alias).c_str(), nullptr, 0, nullptr) == 0) ++*opened;
            mciSendStringA(("play " + alias).c_str(), nullptr, 0, nullptr);
            mciSendStringA(("stop " + alias).c_str(), nullptr, 0, nullptr);
            mciSendStringA(("close " + alias).c_str(), nullptr, 0, nullptr);
        }
    };
    int openedA = 0;
    int openedB = 0;
    std::thread other(work, "a", &openedA);
    work("b", &openedB);
    other.join();
    EXPECT_EQ(openedA, 40);
    EXPECT_EQ(openedB, 40);
}

}  // namespace
