// SoundObject and SoundBuffer: voices, looping, stop, status over virtual time, the
// formats heard through the mixer, and the release texts.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "audio/sound_buffer.h"
#include "audio/sound_fixtures.h"
#include "audio/sound_object.h"
#include "platform/core/clock.h"
#include "platform/sound/mixer.h"
#include "platform/sound/output.h"
#include "support/headless_fixture.h"

namespace {

using platform::sound::kMixRate;

// Every test starts with the device initialised with no window and DSSCL_NORMAL, plus 1 s of mono
// 16-bit audio at 22050 Hz: 22050 x 2 = 44100 bytes.
class SoundBufferTest : public HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        ASSERT_EQ(device.Init(nullptr, DSSCL_NORMAL), 1);
        oneSecond = WriteFile("one.wav", fixtures::ToneWav(1, 16, 22050, 1.0));
    }

    // Return codes are ignored here; a failed call reads as status or position 0.
    static DWORD Status(IDirectSoundBuffer8* voice) {
        DWORD status = 0;
        voice->GetStatus(&status);
        return status;
    }
    static DWORD Position(IDirectSoundBuffer8* voice) {
        DWORD play = 0;
        voice->GetCurrentPosition(&play, nullptr);
        return play;
    }

    SoundObject device;
    std::string oneSecond;
};

TEST_F(SoundBufferTest, LoadFillsEveryVoiceWithTheSameSampleMemory) {
    SoundBuffer sound;
    sound.Init(device.GetObjectA(), 20);
    ASSERT_EQ(sound.Load(oneSecond.c_str()), 1);
    void* first = nullptr;
    DWORD firstBytes = 0;
    ASSERT_EQ(sound.buffers[0]->Lock(0, 0, &first, &firstBytes, nullptr, nullptr, DSBLOCK_ENTIREBUFFER), DS_OK);
    EXPECT_EQ(firstBytes, 44100u);
    for (uint32_t i = 0; i < 20; ++i) {
        ASSERT_NE(sound.buffers[i], nullptr) << i;
        void* region = nullptr;
        DWORD bytes = 0;
        sound.buffers[i]->Lock(0, 0, &region, &bytes, nullptr, nullptr, DSBLOCK_ENTIREBUFFER);
        // Every voice locks to the same address, so all 20 voices share one copy of the samples.
        EXPECT_EQ(region, first) << i;
        EXPECT_EQ(Status(sound.buffers[i]), 0u);
    }
}

TEST_F(SoundBufferTest, TwentyQuickPlaysUseTwentyVoicesAndTheNextDoesNothing) {
    SoundBuffer sound;
    sound.Init(device.GetObjectA(), 20);
    ASSERT_EQ(sound.Load(oneSecond.c_str()), 1);
    // Plays started 10 ms apart each take a voice, so voice 0 started first and is the furthest
    // on.
    for (int i = 0; i < 20; ++i) {
        sound.Pray(0);
        Sleep(10);
    }
    std::vector<DWORD> positions;
    for (uint32_t i = 0; i < 20; ++i) {
        EXPECT_EQ(Status(sound.buffers[i]), DSBSTATUS_PLAYING) << i;
        positions.push_back(Position(sound.buffers[i]));
    }
    EXPECT_GT(positions[0], positions[19]);
    // With every voice busy, this Pray starts nothing and moves no voice, so no playing voice is
    // taken over.
    sound.Pray(0);
    for (uint32_t i = 0; i < 20; ++i) EXPECT_EQ(Position(sound.buffers[i]), positions[i]) << i;
    EXPECT_EQ(sound.IsPlaying(), 1);
}

TEST_F(SoundBufferTest, PlayingOnceEndsWithTheSound) {
    SoundBuffer sound;
    sound.Init(device.GetObjectA(), 1);
    // Stereo 8-bit audio at 11025 Hz for 0.1 s ends at 100 ms: it is still playing at 95 ms and
    // stopped at 105 ms.
    ASSERT_EQ(sound.Load(WriteFile("short.wav", fixtures::ToneWav(2, 8, 11025, 0.1)).c_str()), 1);
    sound.Pray(0);
    Sleep(95);
    EXPECT_EQ(sound.IsPlaying(), 1);
    Sleep(10);
    EXPECT_EQ(sound.IsPlaying(), 0);
    EXPECT_EQ(Status(sound.buffers[0]), 0u);
}

TEST_F(SoundBufferTest, LoopedPrayOnALoopingVoiceRestartsItFromTheBeginning) {
    SoundBuffer sound;
    sound.Init(device.GetObjectA(), 1);
    ASSERT_EQ(sound.Load(oneSecond.c_str()), 1);
    sound.Stop();
    sound.Pray(DSBPLAY_LOOPING);
    Sleep(1500);  // past the end: it loops
    EXPECT_EQ(Status(sound.buffers[0]), DSBSTATUS_PLAYING | DSBSTATUS_LOOPING);
    // 1.5 s of looping over a 1 s buffer leaves it 0.5 s in: 11025 frames x 2 bytes = 22050 bytes.
    EXPECT_NEAR(Position(sound.buffers[0]), 22050.0, 100);
    EXPECT_EQ(sound.IsPlaying(), 0);  // a looping voice does not count
    sound.Pray(DSBPLAY_LOOPING);
    // The position reads 0 straight after the second looped Pray, with no time passing.
    EXPECT_EQ(Position(sound.buffers[0]), 0u);
    EXPECT_EQ(Status(sound.buffers[0]), DSBSTATUS_PLAYING | DSBSTATUS_LOOPING);
}

TEST_F(SoundBufferTest, StopRewindsEveryVoice) {
    SoundBuffer sound;
    sound.Init(device.GetObjectA(), 3);
    ASSERT_EQ(sound.Load(oneSecond.c_str()), 1);
    sound.Pray(0);
    // The second Pray finds voice 0 busy and starts voice 1 looping, so Stop must rewind a
    // one-shot voice and a looping voice.
    sound.Pray(DSBPLAY_LOOPING);
    Sleep(200);
    sound.Stop();
    EXPECT_EQ(sound.IsPlaying(), 0);
    for (uint32_t i = 0; i < 3; ++i) {
        EXPECT_EQ(Status(sound.buffers[i]), 0u) << i;
        EXPECT_EQ(Position(sound.buffers[i]), 0u) << i;
    }
    sound.Pray(0);
    Sleep(100);
    // 100 ms at 22050 Hz is 2205 frames, or 4410 bytes. The new play reuses voice 0 and leaves
    // voice 1 stopped.
    EXPECT_NEAR(Position(sound.buffers[0]), 4410.0, 10);
    EXPECT_EQ(Status(sound.buffers[1]), 0u);
}

TEST_F(SoundBufferTest, EveryPlayableFormatIsHeardAtItsLevelForItsLength) {
    struct Case {
        uint16_t channels, bits;
        uint32_t rate;
    };
    for (const Case c : {Case{1, 8, 4000}, Case{2, 8, 11025}, Case{1, 16, 22050}, Case{2, 16, 44100},
                         Case{1, 16, 48000}, Case{2, 16, 192000}}) {
        SCOPED_TRACE(testing::Message() << c.channels << " ch, " << c.bits << " bits, " << c.rate << " Hz");
        SoundBuffer sound;
        sound.Init(device.GetObjectA(), 1);
        ASSERT_EQ(sound.Load(WriteFile("f.wav", fixtures::ToneWav(c.channels, c.bits, c.rate, 0.25, 200, 0.5)).c_str()),
                  1);
        platform::sound::StartRecording();
        sound.Pray(0);
        Sleep(400);
        const std::vector<float> heard = platform::sound::TakeRecording();
        // Whatever the source rate, 0.25 s of a 200 Hz sine at 0.5 must reach the mixer with an
        // RMS of 0.5 / sqrt(2).
        EXPECT_NEAR(fixtures::Rms(heard, 0, kMixRate / 4), 0.5 / std::sqrt(2.0), 0.01);
        // Silence is checked from 5 frames past the end of the sound up to 0.4 s.
        EXPECT_EQ(fixtures::Rms(heard, kMixRate / 4 + 5, kMixRate * 4 / 10), 0.0);
    }
}

TEST_F(SoundBufferTest, OperationsOnAnEmptyOrReleasedBufferDoNothing) {
    // Never initialised: Pray, Stop and IsPlaying run with no buffers.
    SoundBuffer never;
    never.Pray(0);
    never.Stop();
    EXPECT_EQ(never.IsPlaying(), 0);
    SoundBuffer released;
    released.Init(device.GetObjectA(), 2);
    ASSERT_EQ(released.Load(oneSecond.c_str()), 1);
    released.Pray(0);
    released.Release();
    // Release nulls both pointers, and the later calls rely on that.
    EXPECT_EQ(released.buffers, nullptr);
    EXPECT_EQ(released.directSound, nullptr);
    released.Pray(0);
    released.Stop();
    EXPECT_EQ(released.IsPlaying(), 0);
}

TEST_F(SoundBufferTest, ReleaseWritesItsDebugTextEachTimeOnlyWhenAskedFor) {
    // The two expected texts differ only in the class name in brackets.
    const std::string bufferText = "\x89\xf0\x95\xfa\x8f\x88\x97\x9d(SoundBuffer)\x81\x40\n";
    const std::string objectText = "\x89\xf0\x95\xfa\x8f\x88\x97\x9d(SoundObject)\x81\x40\n";
    SoundBuffer sound;
    sound.Init(device.GetObjectA(), 2);
    ASSERT_EQ(sound.Load(oneSecond.c_str()), 1);

    setenv("ZUBARINO_DEBUG", "1", 1);
    testing::internal::CaptureStderr();
    sound.Release();
    // The second Release of the buffer writes its text again, so the output holds the buffer text
    // twice and then the device text.
    sound.Release();
    device.Release();
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(said, bufferText + bufferText + objectText);

    unsetenv("ZUBARINO_DEBUG");
    testing::internal::CaptureStderr();
    sound.Release();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

TEST_F(SoundBufferTest, ReleasingTheDeviceBeforeItsBuffersIsSafe) {
    SoundBuffer sound;
    sound.Init(device.GetObjectA(), 2);
    ASSERT_EQ(sound.Load(oneSecond.c_str()), 1);
    // After the device's Release, the buffer's voices still start, and IsPlaying reports a voice
    // 100 ms in.
    device.Release();
    sound.Pray(0);
    Sleep(100);
    EXPECT_EQ(sound.IsPlaying(), 1);
}

}  // namespace
