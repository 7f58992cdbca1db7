// The virtual clock with worker threads, the classic rand, thread handles, and threads
// that have returned giving their stacks back.
#include <gtest/gtest.h>

#include <unistd.h>

#include <atomic>
#include <fstream>
#include <string>
#include <vector>

#include "platform/core/clock.h"
#include "platform/core/crt.h"
#include "platform/platform.h"
#include "platform/core/threads.h"
#include "support/headless_fixture.h"

namespace {

using VirtualClock = HeadlessTest;

// The arguments for one TickerThread. All tickers push to the same log.
struct Ticker {
    std::vector<std::string>* log;
    const char* name;
    DWORD period;
    int count;
};

// Sleeps for the period, then logs name@time, count times in all. The exit code 7 is what
// RunTwoTickersAndMain checks.
DWORD TickerThread(void* p) {
    auto* t = static_cast<Ticker*>(p);
    for (int i = 0; i < t->count; ++i) {
        Sleep(t->period);
        t->log->push_back(std::string(t->name) + "@" + std::to_string(timeGetTime()));
    }
    return 7;
}

std::vector<std::string> RunTwoTickersAndMain() {
    std::vector<std::string> log;
    Ticker a{&log, "a", 10, 5};
    Ticker b{&log, "b", 15, 3};
    HANDLE ha = CreateThread(nullptr, 0, TickerThread, &a, 0, nullptr);
    HANDLE hb = CreateThread(nullptr, 0, TickerThread, &b, 0, nullptr);
    DWORD code = STILL_ACTIVE;
    // The main thread polls every 20 ms, logging each time, until a's exit code is no longer
    // STILL_ACTIVE. It then waits quietly for b.
    while (GetExitCodeThread(ha, &code) && code == STILL_ACTIVE) {
        Sleep(20);
        log.push_back("main@" + std::to_string(timeGetTime()));
    }
    while (GetExitCodeThread(hb, &code) && code == STILL_ACTIVE) Sleep(20);
    // At this point code is b's exit code.
    EXPECT_EQ(code, 7u);
    CloseHandle(ha);
    CloseHandle(hb);
    return log;
}

// At 20, main logs before a because main went to sleep at 0 and a at 10. At 30, b goes first,
// having slept at 15 against a's 20. The final main@60 comes because at 40 a was still running,
// with its last tick at 50.
TEST_F(VirtualClock, ThreadsRunInTimeOrderAndTimeJumps) {
    const auto log = RunTwoTickersAndMain();
    // Threads waking at the same moment run in the order they went to sleep.
    const std::vector<std::string> expected = {"a@10", "b@15", "main@20", "a@20", "b@30", "a@30",
                                               "main@40", "a@40", "b@45", "a@50", "main@60"};
    EXPECT_EQ(log, expected);
}

TEST_F(VirtualClock, RunsAreRepeatable) {
    const auto first = RunTwoTickersAndMain();
    // Restarting the headless platform must bring the clock and scheduler back to the same start.
    platform::Shutdown();
    ASSERT_TRUE(platform::Init(platform::BackendKind::Headless));
    EXPECT_EQ(RunTwoTickersAndMain(), first);
}

TEST_F(VirtualClock, AdvanceHookSeesEveryJumpOnce) {
    std::vector<std::pair<uint64_t, uint64_t>> spans;
    platform::clock::SetAdvanceHook([&](uint64_t from, uint64_t to) { spans.emplace_back(from, to); });
    Sleep(5);
    Sleep(0);
    Sleep(12);
    platform::clock::SetAdvanceHook(nullptr);
    // Sleep(0) moves no time and calls no hook. The hook's times count 1000 per millisecond.
    const std::vector<std::pair<uint64_t, uint64_t>> expected = {{0, 5000}, {5000, 17000}};
    EXPECT_EQ(spans, expected);
}

TEST_F(VirtualClock, FrameTicksFallOnWholeMillisecondsOfSixtyHertz) {
    std::vector<DWORD> ticks;
    for (int i = 0; i < 7; ++i) {
        platform::clock::WaitForFrameTick();
        ticks.push_back(timeGetTime());
    }
    // Frame n falls at n × 1000 / 60 ms, rounded down: 16.7 gives 16, 66.7 gives 66, 116.7 gives
    // 116.
    EXPECT_EQ(ticks, (std::vector<DWORD>{16, 33, 50, 66, 83, 100, 116}));
}

TEST_F(VirtualClock, ThreadHandlesAreChecked) {
    DWORD code = 0;
    EXPECT_FALSE(GetExitCodeThread(nullptr, &code));
    // A handle that was never made is refused like null. Further down, a closed handle is refused
    // by both calls.
    EXPECT_FALSE(GetExitCodeThread(reinterpret_cast<HANDLE>(uintptr_t{0x1234}), &code));
    EXPECT_FALSE(CloseHandle(nullptr));
    HANDLE h = CreateThread(nullptr, 0, [](void*) -> DWORD { return 3; }, nullptr, 0, nullptr);
    ASSERT_NE(h, nullptr);
    while (GetExitCodeThread(h, &code) && code == STILL_ACTIVE) Sleep(1);
    EXPECT_EQ(code, 3u);
    EXPECT_TRUE(CloseHandle(h));
    EXPECT_FALSE(CloseHandle(h));
    EXPECT_FALSE(GetExitCodeThread(h, &code));
}

TEST_F(VirtualClock, RunningThreadCountFollowsTheExitCodes) {
    EXPECT_EQ(platform::RunningThreadCount(), 0u);
    auto sleeper = [](void* ms) -> DWORD {
        Sleep(static_cast<DWORD>(reinterpret_cast<uintptr_t>(ms)));
        return 1;
    };
    // Thread a sleeps 10 ms and b sleeps 20 ms. At 15 ms only b runs, and at 25 ms neither does.
    HANDLE a = CreateThread(nullptr, 0, sleeper, reinterpret_cast<void*>(uintptr_t{10}), 0, nullptr);
    HANDLE b = CreateThread(nullptr, 0, sleeper, reinterpret_cast<void*>(uintptr_t{20}), 0, nullptr);
    EXPECT_EQ(platform::RunningThreadCount(), 2u);
    Sleep(15);
    DWORD code = 0;
    EXPECT_TRUE(GetExitCodeThread(a, &code));
    EXPECT_EQ(code, 1u);
    EXPECT_EQ(platform::RunningThreadCount(), 1u);
    Sleep(10);
    EXPECT_EQ(platform::RunningThreadCount(), 0u);
    CloseHandle(a);
    CloseHandle(b);
}

// The size of the process's address space in KiB.
long AddressSpaceKb() {
    // The first field of the statm file is the total size in pages.
    std::ifstream statm("/proc/self/statm");
    long pages = 0;
    statm >> pages;
    return pages * (sysconf(_SC_PAGESIZE) / 1024);
}

// Round 0 is not measured. Only round 1's growth is checked: 64 kept 8 MB stacks would add 512 MB,
// far above the 64 MiB bound.
TEST_F(VirtualClock, ThreadsThatHaveReturnedDoNotKeepTheirStacks) {
    // Warm up: the C library keeps a few freed stacks for new threads.
    for (int round = 0; round < 2; ++round) {
        const long before = AddressSpaceKb();
        for (int i = 0; i < 64; ++i) {
            HANDLE h = CreateThread(nullptr, 0, [](void*) -> DWORD { return 0; }, nullptr, 0, nullptr);
            ASSERT_NE(h, nullptr);
            DWORD code = STILL_ACTIVE;
            while (GetExitCodeThread(h, &code) && code == STILL_ACTIVE) Sleep(1);
            CloseHandle(h);
        }
        if (round == 1) {
            EXPECT_LT(AddressSpaceKb() - before, 64 * 1024) << "64 threads of 8 MB stacks each";
        }
    }
}

TEST(Rand, FollowsTheClassicGenerator) {
    crt::srand(1);
    const int expected[] = {41, 18467, 6334, 26500, 19169, 15724, 11478, 29358};
    // These are the generator's outputs for seed 1 in order.
    for (int want : expected) EXPECT_EQ(crt::rand(), want);
    crt::srand(12345);
    EXPECT_EQ(crt::rand(), 7584);
}

TEST_F(VirtualClock, EveryNewThreadStartsAtSeedOne) {
    crt::srand(999);
    crt::rand();
    // The lambda must not capture to convert to the thread function, so the result goes through a
    // static.
    static std::atomic<int> first{-1};
    HANDLE h = CreateThread(nullptr, 0, [](void*) -> DWORD {
        first = crt::rand();
        return 0;
    }, nullptr, 0, nullptr);
    DWORD code = STILL_ACTIVE;
    while (GetExitCodeThread(h, &code) && code == STILL_ACTIVE) Sleep(1);
    CloseHandle(h);
    // The main thread's seed of 999 does not carry over: the new thread's first value is seed 1's
    // first value.
    EXPECT_EQ(first.load(), 41);
}

TEST_F(VirtualClock, TimeStartsAtAFixedDateAndFollowsTheClock) {
    const int64_t start = crt::time(nullptr);
    EXPECT_EQ(start, 946684800);
    Sleep(2500);
    int64_t out = 0;
    // 2500 ms counts as 2 whole seconds. The same value is both returned and stored through the
    // pointer.
    EXPECT_EQ(crt::time(&out), start + 2);
    EXPECT_EQ(out, start + 2);
}

}  // namespace
