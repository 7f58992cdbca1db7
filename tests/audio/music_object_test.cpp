// MusicObject on the DirectMusic front end: repeats, the playing state, a failed load
// and the pairing of COM initialisation.
#include <gtest/gtest.h>

#include <cstdlib>

#include "audio/music_object.h"
#include "audio/sound_fixtures.h"
#include "platform/core/clock.h"
#include "platform/sound/mixer.h"
#include "platform/sound/output.h"
#include "support/headless_fixture.h"

namespace {

using platform::sound::kMixRate;

// Each test gets its own HeadlessTest setup, so the clock and the scratch folder used below start
// fresh.
class MusicObjectTest : public HeadlessTest {
protected:
    // Writes the bytes to a file under the scratch folder through WriteFile, then widens the
    // returned path for Load, which takes a char16_t string.
    std::u16string Path(const std::string& name, const std::string& bytes) { return Utf16(WriteFile(name, bytes)); }
    std::u16string Missing() const { return Utf16(scratch + "/missing.mid"); }
    // Turns each byte into one UTF-16 unit by value, which leaves ASCII paths such as the scratch
    // ones unchanged.
    static std::u16string Utf16(const std::string& path) { return std::u16string(path.begin(), path.end()); }

    // Lets time pass one millisecond at a time until the music ends; its length in ms.
    static uint64_t PlayingFor(MusicObject& music, uint64_t limitMs) {
        // Polls once per millisecond of virtual time, so the result is accurate to about 1 ms; if
        // the music is still playing at limitMs, the result is about limitMs.
        const uint64_t start = platform::clock::NowMs();
        while (music.IsPraying() == 1 && platform::clock::NowMs() - start < limitMs) Sleep(1);
        return platform::clock::NowMs() - start;
    }
};

TEST_F(MusicObjectTest, PrayWithRepeatsPlaysTheTuneThatManyMoreTimes) {
    MusicObject music;
    ASSERT_EQ(music.Init(), 1);
    // Two 240-tick notes at 480 ticks per beat and 500000 us per beat last 0.25 s each, so 0.5 s
    // in all.
    ASSERT_EQ(music.Load(Path("tune.mid", fixtures::MidiTune({60, 67}, 240)).c_str()), 1);  // 0.5 s
    platform::sound::StartRecording();
    // Two repeats on top of the first play make three plays: 3 x 500 ms = 1500 ms, checked to
    // within 5 ms.
    music.Pray(2);
    EXPECT_EQ(music.IsPraying(), 1);
    EXPECT_NEAR(static_cast<double>(PlayingFor(music, 5000)), 1500, 5);
    EXPECT_EQ(music.IsPraying(), 0);
    const std::vector<float> heard = platform::sound::TakeRecording();
    for (int play = 0; play < 3; ++play) {
        // Play n starts at n x 0.5 s, that is at frame n * kMixRate / 2; the first tenth of a
        // second of each play must be audible.
        EXPECT_GT(fixtures::Rms(heard, play * kMixRate / 2, play * kMixRate / 2 + kMixRate / 10), 0.01) << play;
    }
}

TEST_F(MusicObjectTest, PrayZeroPlaysOnceAndStopEndsIt) {
    MusicObject music;
    ASSERT_EQ(music.Init(), 1);
    // One 480-tick note is one beat, which is 0.5 s at the fixture's tempo.
    ASSERT_EQ(music.Load(Path("tune.mid", fixtures::MidiTune({60}, 480)).c_str()), 1);  // 0.5 s
    music.Pray(0);
    EXPECT_NEAR(static_cast<double>(PlayingFor(music, 5000)), 500, 5);
    // Calling Pray again after the tune has ended starts it once more; 100 ms later it still
    // reports playing, so the Stop below is what ends it.
    music.Pray(0);
    Sleep(100);
    EXPECT_EQ(music.IsPraying(), 1);
    music.Stop();
    EXPECT_EQ(music.IsPraying(), 0);
}

TEST_F(MusicObjectTest, LoadOfAMissingOrForeignFileLeavesTheObjectEmpty) {
    for (const std::u16string& path : {Missing(), Path("song.sgt", "RIFF....DMSG")}) {
        MusicObject music;
        ASSERT_EQ(music.Init(), 1);
        EXPECT_EQ(music.Load(path.c_str()), 0);
        // A failed Load must leave all three interface pointers null, so the Pray and IsPraying
        // calls below have nothing to act on.
        EXPECT_EQ(music.loader, nullptr);
        EXPECT_EQ(music.performance, nullptr);
        EXPECT_EQ(music.segment, nullptr);
        music.Pray(0);
        EXPECT_EQ(music.IsPraying(), 0);
    }
}

TEST_F(MusicObjectTest, ReleaseTwiceWritesTheTextTwiceAndKeepsComPaired) {
    // The exact bytes Release writes to stderr when ZUBARINO_DEBUG is set.
    const std::string text = "\x89\xf0\x95\xfa\x8f\x88\x97\x9d(MusicObject)\x81\x40\n";
    {
        MusicObject music;
        ASSERT_EQ(music.Init(), 1);
        EXPECT_EQ(music.Load(Missing().c_str()), 0);  // releases once
        setenv("ZUBARINO_DEBUG", "1", 1);
        testing::internal::CaptureStderr();
        music.Release();
        EXPECT_EQ(testing::internal::GetCapturedStderr(), text);
        // The capture stays open past the closing brace so that it also catches what the
        // destructor writes.
        testing::internal::CaptureStderr();
    }  // the destructor releases again
    EXPECT_EQ(testing::internal::GetCapturedStderr(), text);
    unsetenv("ZUBARINO_DEBUG");
    // Every initialisation was undone exactly once: COM is off on this thread again.
    void* loader = nullptr;
    // CoCreateInstance answers CO_E_NOTINITIALIZED only while COM is not initialised on this
    // thread, so every initialisation by Init was undone.
    EXPECT_EQ(CoCreateInstance(CLSID_DirectMusicLoader, nullptr, CLSCTX_INPROC, IID_IDirectMusicLoader8, &loader),
              CO_E_NOTINITIALIZED);
    // S_OK rather than S_FALSE also shows COM was off; the CoUninitialize after it restores that
    // state.
    EXPECT_EQ(CoInitialize(nullptr), S_OK);
    CoUninitialize();
}

}  // namespace
