// Starting and stopping the sound output, the virtual clock's pull of the mixer, the
// silent real-time pull used when no audio device opens, and the recording.
#include "platform/sound/output.h"

#include <atomic>
#include <chrono>
#include <cstdio>
#include <mutex>
#include <thread>

#include "platform/core/clock.h"
#include "platform/sound/mci_devices.h"
#include "platform/sound/mixer.h"
#include "platform/sound/sdl_output.h"

namespace platform::sound {
namespace {

constexpr size_t kChunkFrames = 1024;

std::mutex g_recordMutex;
bool g_recording = false;
std::vector<float> g_recorded;

std::thread g_silentThread;
std::atomic<bool> g_silentRunning{false};

uint64_t FrameAt(uint64_t us) { return us * kMixRate / 1'000'000; }

// Mixes count frames in chunks, keeping them when recording; when only results count,
// moves the sources on by count frames without sound.
void Pull(uint64_t count) {
    if (options::ResultsOnly()) {
        Render(nullptr, static_cast<size_t>(count));
        return;
    }
    float chunk[kChunkFrames * kMixChannels];
    while (count > 0) {
        const size_t n = static_cast<size_t>(std::min<uint64_t>(count, kChunkFrames));
        Render(chunk, n);
        {
            std::lock_guard lock(g_recordMutex);
            if (g_recording) g_recorded.insert(g_recorded.end(), chunk, chunk + n * kMixChannels);
        }
        count -= n;
    }
}

// Without a device the mixer still runs in real time, so statuses and end-of-play
// notifications behave as they would with sound.
void SilentLoop() {
    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    uint64_t mixed = 0;
    while (g_silentRunning.load()) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        const auto elapsedUs = std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - start).count();
        const uint64_t due = FrameAt(static_cast<uint64_t>(elapsedUs));
        Pull(due - mixed);
        mixed = due;
    }
}

}  // namespace

void StartOutput(BackendKind kind) {
    if (kind == BackendKind::Headless) {
        clock::SetAdvanceHook([](uint64_t fromUs, uint64_t toUs) { Pull(FrameAt(toUs) - FrameAt(fromUs)); });
        return;
    }
    std::string why;
    if (OpenSdlDevice(&why)) return;
    std::fprintf(stderr, "zubarino: no sound (%s); the game runs on silently\n", why.c_str());
    g_silentRunning.store(true);
    g_silentThread = std::thread(SilentLoop);
}

void StopOutput() {
    clock::SetAdvanceHook(nullptr);
    CloseSdlDevice();
    if (g_silentThread.joinable()) {
        g_silentRunning.store(false);
        g_silentThread.join();
    }
    CloseAllMciDevices();
    std::lock_guard lock(g_recordMutex);
    g_recording = false;
    g_recorded.clear();
}

void StartRecording() {
    std::lock_guard lock(g_recordMutex);
    g_recording = true;
    g_recorded.clear();
}

std::vector<float> TakeRecording() {
    std::lock_guard lock(g_recordMutex);
    std::vector<float> recorded;
    recorded.swap(g_recorded);
    return recorded;
}

}  // namespace platform::sound
