// zubarino-pacing: runs the frame's main loop in a real window with the play screen's
// back buffer (580 x 745) and, after a second for the window to settle, reports for a
// number of frames (600 unless given) how long they took against 60 Hz, how far the
// time between frames strays from 1000 / 60 ms, and what the process and its main
// thread spent of a core meanwhile. Exits 1 when the run is off by more than 1 % in
// all, or when the 99th percentile of the frames' distance from 16.67 ms exceeds 1 ms.
#include <sys/resource.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "frame/dx_frame.h"
#include "platform/core/clock.h"
#include "platform/platform.h"

namespace {

constexpr double kTickMs = 1000.0 / 60.0;
constexpr size_t kSettlingFrames = 60;

// User and system time, in microseconds, of the process or of the calling thread.
uint64_t CpuUs(int who) {
    rusage use{};
    getrusage(who, &use);
    auto us = [](const timeval& t) { return static_cast<uint64_t>(t.tv_sec) * 1'000'000 + static_cast<uint64_t>(t.tv_usec); };
    return us(use.ru_utime) + us(use.ru_stime);
}

struct CpuMark {
    uint64_t process = 0, thread = 0;
};

// Notes the time of every step; the loop presents one frame after each.
class PacedFrame : public zelk::DxFrame {
public:
    explicit PacedFrame(size_t frames) : wanted_(kSettlingFrames + frames + 1) {
        control.TitleSet("zubarino pacing");
        control.width = 580;
        control.height = 745;
        CreateDxFrame();
    }
    void Idle() override {
        times_.push_back(platform::clock::NowUs());
        if (times_.size() == kSettlingFrames + 1) start_ = {CpuUs(RUSAGE_SELF), CpuUs(RUSAGE_THREAD)};
        if (times_.size() == wanted_) {
            end_ = {CpuUs(RUSAGE_SELF), CpuUs(RUSAGE_THREAD)};
            quit = true;
        }
    }
    // CPU time spent over the measured frames.
    CpuMark Cpu() const { return {end_.process - start_.process, end_.thread - start_.thread}; }
    // The times of the measured steps, after the settling ones.
    std::vector<uint64_t> Times() const {
        if (times_.size() <= kSettlingFrames) return {};
        return {times_.begin() + kSettlingFrames, times_.end()};
    }

private:
    size_t wanted_;
    std::vector<uint64_t> times_;
    CpuMark start_, end_;
};

double Percentile(std::vector<double> values, double p) {
    std::sort(values.begin(), values.end());
    const size_t at = static_cast<size_t>(std::ceil(p / 100.0 * static_cast<double>(values.size()))) - 1;
    return values[std::min(at, values.size() - 1)];
}

}  // namespace

int main(int argc, char** argv) {
    const long frames = argc > 1 ? std::strtol(argv[1], nullptr, 10) : 600;
    if (frames < 2) {
        std::fprintf(stderr, "usage: zubarino-pacing [FRAMES (at least 2, default 600)]\n");
        return 2;
    }
    std::string why;
    if (!platform::Init(platform::BackendKind::Sdl, &why)) {
        std::fprintf(stderr, "zubarino-pacing: %s\n", why.c_str());
        return 2;
    }
    std::vector<uint64_t> times;
    CpuMark cpu;
    {
        PacedFrame frame(static_cast<size_t>(frames));
        frame.RUN();
        times = frame.Times();
        cpu = frame.Cpu();
    }
    platform::Shutdown();
    if (times.size() != static_cast<size_t>(frames) + 1) {
        std::fprintf(stderr, "zubarino-pacing: the window closed before the frames were done\n");
        return 2;
    }
    std::vector<double> intervals, offsets;
    for (size_t i = 1; i < times.size(); ++i) {
        const double ms = static_cast<double>(times[i] - times[i - 1]) / 1000.0;
        intervals.push_back(ms);
        offsets.push_back(std::fabs(ms - kTickMs));
    }
    const double totalMs = static_cast<double>(times.back() - times.front()) / 1000.0;
    const double idealMs = static_cast<double>(frames) * kTickMs;
    const double drift = (totalMs / idealMs - 1.0) * 100.0;
    const double offset99 = Percentile(offsets, 99);
    std::printf("%ld frames in %.1f ms (ideal %.1f ms, %+.3f %%)\n", frames, totalMs, idealMs, drift);
    std::printf("interval ms: p1 %.3f  median %.3f  p99 %.3f  min %.3f  max %.3f\n", Percentile(intervals, 1),
                Percentile(intervals, 50), Percentile(intervals, 99), *std::min_element(intervals.begin(), intervals.end()),
                *std::max_element(intervals.begin(), intervals.end()));
    std::printf("distance from %.3f ms: p99 %.3f ms\n", kTickMs, offset99);
    std::printf("CPU: process %.1f %% of a core, main thread %.1f %% (%.0f us and %.0f us a frame)\n",
                static_cast<double>(cpu.process) / (totalMs * 10.0), static_cast<double>(cpu.thread) / (totalMs * 10.0),
                static_cast<double>(cpu.process) / static_cast<double>(frames),
                static_cast<double>(cpu.thread) / static_cast<double>(frames));
    const bool ok = std::fabs(drift) <= 1.0 && offset99 <= 1.0;
    std::printf("%s\n", ok ? "within 1 % and 1 ms" : "OUTSIDE 1 % or 1 ms");
    return ok ? 0 : 1;
}
