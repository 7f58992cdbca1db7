// The sdl backend's sound output on a real sound server, as on a player's desktop: a
// PulseAudio daemon of our own (user mode, a null sink, no system service), the sound
// recorded from the sink's monitor with parec and found at its level, twice, the plays
// as far apart as the mixer made them. And the same output where no audio device opens
// at all. Waits are for what is awaited, never for a span of time: a busy machine only
// makes them longer.
#include <gtest/gtest.h>

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <fstream>
#include <iterator>
#include <thread>

#include "audio/sound_buffer.h"
#include "audio/sound_fixtures.h"
#include "audio/sound_object.h"
#include "platform/sound/mixer.h"
#include "platform/sound/output.h"
#include "support/scratch_dir.h"

extern char** environ;

namespace {

using platform::sound::kMixRate;

pid_t Spawn(const std::string& command) {
    pid_t pid = 0;
    const char* argv[] = {"/bin/sh", "-c", command.c_str(), nullptr};
    if (posix_spawn(&pid, "/bin/sh", nullptr, nullptr, const_cast<char**>(argv), environ) != 0) return 0;
    return pid;
}

// The level of a stretch as the median of its short blocks' levels, so that a dropout
// of a heavily loaded machine does not pull the whole stretch down.
double MedianBlockRms(const std::vector<float>& samples, size_t from, size_t to) {
    const size_t block = kMixRate / 100;
    std::vector<double> levels;
    for (size_t at = from; at + block <= to; at += block) levels.push_back(fixtures::Rms(samples, at, at + block));
    if (levels.empty()) return 0.0;
    std::nth_element(levels.begin(), levels.begin() + static_cast<ptrdiff_t>(levels.size() / 2), levels.end());
    return levels[levels.size() / 2];
}

// Waits until done() holds, checking every few milliseconds; false after a minute (a
// hang, not a slow machine).
bool WaitFor(const std::function<bool()>& done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

// Waits until the mixer has made the given number of frames more.
bool WaitForFrames(uint64_t frames) {
    const uint64_t until = platform::sound::RenderedFrames() + frames;
    return WaitFor([until] { return platform::sound::RenderedFrames() >= until; });
}

// Asks a child to finish (parec writes out what it holds on SIGINT) and waits for it.
void End(pid_t pid, int signal) {
    if (pid <= 0) return;
    kill(pid, signal);
    waitpid(pid, nullptr, 0);
}

class SoundServerTest : public ::testing::Test {
protected:
    void SetUp() override {
        scratch = std::make_unique<ScratchDir>("pulse");
        dir = scratch->path();
        std::filesystem::create_directories(dir / "run");
        const std::string d = dir.string();
        setenv("HOME", d.c_str(), 1);
        setenv("PULSE_RUNTIME_PATH", (d + "/run").c_str(), 1);
        setenv("PULSE_STATE_PATH", (d + "/run").c_str(), 1);
        setenv("PULSE_SERVER", ("unix:" + d + "/native").c_str(), 1);
        setenv("SDL_AUDIODRIVER", "pulseaudio", 1);
        daemon = Spawn("exec pulseaudio -n --daemonize=no --system=no --exit-idle-time=30 --use-pid-file=no "
                       "--log-target=file:" + d + "/daemon.log "
                       "-L 'module-null-sink sink_name=zsink rate=48000' "
                       "-L 'module-native-protocol-unix socket=" + d + "/native auth-anonymous=1'");
        ready = WaitFor([] { return std::system("pactl info > /dev/null 2>&1") == 0; });
    }
    void TearDown() override {
        End(daemon, SIGTERM);
        scratch.reset();
    }

    std::unique_ptr<ScratchDir> scratch;
    std::filesystem::path dir;
    pid_t daemon = 0;
    bool ready = false;
};

// First frame at or after from whose left sample passes the level, or size.
size_t Onset(const std::vector<float>& stereo, size_t from, float level) {
    for (size_t i = from; i < stereo.size() / 2; ++i) {
        if (std::fabs(stereo[2 * i]) > level) return i;
    }
    return stereo.size() / 2;
}

// The second play comes this many mixed frames after the first.
constexpr size_t kApart = kMixRate / 2;
// The most frames the device asks for at once.
constexpr size_t kDeviceBuffer = 4096;

TEST_F(SoundServerTest, PlayedSoundIsRecordedAtItsLevelTwiceAsFarApartAsMixed) {
    if (!ready) GTEST_SKIP() << "the PulseAudio daemon could not start (is the pulseaudio package installed?)";
    const std::string recording = (dir / "heard.raw").string();
    const pid_t recorder = Spawn("exec parec -d zsink.monitor --format=float32le --rate=48000 --channels=2 "
                                 "--latency-msec=10 > " + recording);
    // parec takes about a second to connect; it writes once it records.
    ASSERT_TRUE(WaitFor([&] {
        std::error_code ec;
        return std::filesystem::file_size(recording, ec) > 0 && !ec;
    })) << "parec recorded nothing";

    testing::internal::CaptureStderr();
    platform::sound::StartOutput(platform::BackendKind::Sdl);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << "the audio device did not open on the server";
    {
        SoundObject device;
        ASSERT_EQ(device.Init(nullptr, DSSCL_NORMAL), 1);
        SoundBuffer beep;
        beep.Init(device.GetObjectA(), 1);
        const std::string wav = (dir / "beep.wav").string();
        std::ofstream(wav, std::ios::binary) << fixtures::ToneWav(1, 16, 44100, 0.2, 1000, 0.5);
        ASSERT_EQ(beep.Load(wav.c_str()), 1);
        ASSERT_TRUE(WaitForFrames(kMixRate * 3 / 10));
        beep.Pray(0);
        ASSERT_TRUE(WaitForFrames(kApart));
        beep.Pray(0);
        ASSERT_TRUE(WaitForFrames(kMixRate * 7 / 10));
        beep.Release();
        device.Release();
    }
    platform::sound::StopOutput();
    End(recorder, SIGINT);

    std::ifstream in(recording, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<float> heard(bytes.size() / sizeof(float));
    std::memcpy(heard.data(), bytes.data(), heard.size() * sizeof(float));
    ASSERT_GT(heard.size(), 2u * kMixRate) << "parec recorded too little";

    const size_t first = Onset(heard, 0, 0.05f);
    ASSERT_LT(first, heard.size() / 2) << "the sound was not heard";
    const size_t second = Onset(heard, first + kMixRate / 4, 0.05f);
    ASSERT_LT(second, heard.size() / 2) << "the second play was not heard";
    // A play takes effect at the next buffer the device asks for; a machine too busy to
    // feed the server in time only adds silence between them.
    EXPECT_GE(second - first, kApart - kDeviceBuffer);
    EXPECT_LT(fixtures::Rms(heard, first > kMixRate / 10 ? first - kMixRate / 10 : 0, first), 0.01);
    EXPECT_NEAR(MedianBlockRms(heard, first + kMixRate / 100, first + kMixRate * 19 / 100), 0.5 / std::sqrt(2.0), 0.03);
    EXPECT_LT(fixtures::Rms(heard, first + kMixRate / 4, second), 0.01);
    EXPECT_NEAR(MedianBlockRms(heard, second + kMixRate / 100, second + kMixRate * 19 / 100), 0.5 / std::sqrt(2.0), 0.03);
}

TEST(NoSoundDevice, GameRunsOnSilentlyAfterOneLineOnStderr) {
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    testing::internal::CaptureStderr();
    platform::sound::StartOutput(platform::BackendKind::Sdl);
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    EXPECT_NE(said.find("no sound"), std::string::npos) << said;
    {
        SoundObject device;
        ASSERT_EQ(device.Init(nullptr, DSSCL_NORMAL), 1);
        SoundBuffer blip;
        blip.Init(device.GetObjectA(), 1);
        const ScratchDir scratch("blip");
        const std::string wav = scratch / "blip.wav";
        std::ofstream(wav, std::ios::binary) << fixtures::ToneWav(1, 16, 22050, 0.05);
        ASSERT_EQ(blip.Load(wav.c_str()), 1);
        blip.Pray(0);
        EXPECT_EQ(blip.IsPlaying(), 1);
        EXPECT_TRUE(WaitFor([&] { return blip.IsPlaying() == 0; })) << "the mixer must keep time without a device";
    }
    platform::sound::StopOutput();
}

}  // namespace
