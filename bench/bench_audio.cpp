// Sound benchmarks: the mixer's CPU cost per second of audio with the game's 21 effect
// voices playing plus one MIDI tune, and the latency from Play to the first sample in
// the sdl backend's device stream (SDL_AUDIODRIVER=dummy where there is no sound card).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>

#include <unistd.h>
#include <fstream>
#include <thread>

#include "audio/music.h"
#include "audio/sound_buffer.h"
#include "audio/sound_fixtures.h"
#include "audio/sound_object.h"
#include "platform/sound/mixer.h"
#include "platform/sound/output.h"

namespace {

using platform::sound::kMixRate;

std::string Scratch(const std::string& name, const std::string& bytes) {
    // One folder per process, so that two runs at once keep apart.
    static const auto dir = std::filesystem::temp_directory_path() / ("zubarino-bench-audio-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    const std::string path = (dir / name).string();
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
}

// Audio seconds each mixer benchmark renders (one per iteration).
constexpr int kSeconds = 60;

// A three-minute tune of four-note chords, a chord every quarter second.
std::string LongTune() {
    const std::vector<std::vector<uint8_t>> progression = {{48, 60, 64, 67}, {53, 60, 65, 69}, {55, 62, 67, 71},
                                                           {48, 60, 64, 72}};
    std::vector<std::vector<uint8_t>> chords;
    for (int i = 0; i < 720; ++i) chords.push_back(progression[i % progression.size()]);
    return fixtures::MidiChords(chords, 240);
}

void BM_MixerPerAudioSecond(benchmark::State& state) {
    SoundObject device;
    device.Init(nullptr, DSSCL_NORMAL);
    SoundBuffer oi;
    SoundBuffer owa;
    oi.Init(device.GetObjectA(), 1);
    owa.Init(device.GetObjectA(), 20);
    oi.Load(Scratch("oi.wav", fixtures::ToneWav(2, 16, 44100, 1.3, 330)).c_str());
    // Long enough that all twenty voices still play at the last iteration.
    owa.Load(Scratch("owa.wav", fixtures::ToneWav(1, 16, 22050, kSeconds + 5, 550)).c_str());
    oi.Pray(DSBPLAY_LOOPING);
    for (int i = 0; i < 20; ++i) owa.Pray(0);
    Music music;
    if (state.range(0) == 1) {
        music.Music_Open(Scratch("tune.mid", LongTune()), "bench");
        music.Music_Play("bench", nullptr);
    }

    std::vector<float> block(512 * platform::sound::kMixChannels);
    for (auto _ : state) {
        for (int done = 0; done < kMixRate; done += 512) platform::sound::Render(block.data(), 512);
        benchmark::DoNotOptimize(block.data());
    }
    state.SetLabel(state.range(0) == 1 ? "1 iteration = 1 s of audio: 21 voices + 1 MIDI tune"
                                       : "1 iteration = 1 s of audio: 21 voices");
    music.Music_Close("bench");
}
BENCHMARK(BM_MixerPerAudioSecond)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(kSeconds);

void BM_PlayToFirstSample(benchmark::State& state) {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    platform::sound::StartOutput(platform::BackendKind::Sdl);
    SoundObject device;
    device.Init(nullptr, DSSCL_NORMAL);
    SoundBuffer beep;
    beep.Init(device.GetObjectA(), 1);
    beep.Load(Scratch("beep.wav", fixtures::ToneWav(1, 16, 48000, 0.5, 1000)).c_str());
    IDirectSoundBuffer8* voice = beep.buffers[0];
    double worst = 0;
    int round = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        beep.Pray(0);
        DWORD position = 0;
        while (position == 0) voice->GetCurrentPosition(&position, nullptr);
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.SetIterationTime(seconds);
        worst = std::max(worst, seconds);
        beep.Stop();
        std::this_thread::sleep_for(std::chrono::microseconds(1000 + 1700 * (++round % 7)));  // vary the phase
    }
    state.counters["worst_ms"] = worst * 1000;
    beep.Release();
    device.Release();
    platform::sound::StopOutput();
}
BENCHMARK(BM_PlayToFirstSample)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(200);

}  // namespace

BENCHMARK_MAIN();
