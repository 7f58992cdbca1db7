// The process clock: real (steady monotonic) or virtual (deterministic, one known
// thread running at a time, time jumping to the earliest wake-up when all sleep).
#include "platform/core/clock.h"

#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <thread>

#include <sys/prctl.h>
#include <time.h>

#include "platform/core/input_tap.h"

namespace platform::clock {
namespace {

// One record per thread the virtual clock knows; the thread runs only while the clock's running
// pointer names this record, and it waits on its own cv, so a hand-over wakes exactly that thread.
struct VThread {
    enum class State { Ready, Running, Sleeping, Blocked };
    uint64_t id = 0;
    State state = State::Ready;
    uint64_t wakeUs = 0;
    uint64_t order = 0;  // ties between equal wake-ups go to the earlier sleeper
    std::condition_variable cv;
};

// The scheduler's shared state, guarded by its mutex: threads owns every record, ready is a
// first-in first-out queue, and running names the one thread allowed to go on, or is null when
// none is.
struct VirtualClock {
    std::mutex mutex;
    std::map<uint64_t, std::unique_ptr<VThread>> threads;
    std::deque<VThread*> ready;
    VThread* running = nullptr;
    uint64_t nextOrder = 0;
    uint64_t startUs = 0;
    std::function<void(uint64_t, uint64_t)> hook;
};

std::atomic<bool> g_virtual{false};
std::atomic<uint64_t> g_virtualNowUs{0};
VirtualClock g_vc;
std::atomic<uint64_t> g_nextThreadId{1};
std::atomic<uint64_t> g_generation{0};  // bumps on every mode switch, so old thread records are dropped

thread_local uint64_t t_threadId = 0;
// Compared with g_generation: a mismatch means a mode switch cleared this thread's record, so it
// must be registered again.
thread_local uint64_t t_generation = 0;

uint64_t SelfId() {
    if (t_threadId == 0) t_threadId = g_nextThreadId.fetch_add(1);
    return t_threadId;
}

// The real clock reads CLOCK_MONOTONIC, the clock the sleeps below wait on.
int64_t RealNowNs() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return int64_t{now.tv_sec} * 1'000'000'000 + now.tv_nsec;
}

uint64_t RealNowUs() { return static_cast<uint64_t>(RealNowNs() / 1000); }

// How late the kernel may wake this thread to group its timers with others: small, so a
// sleep ends within a fraction of a millisecond of its deadline.
constexpr unsigned long kTimerSlackNs = 50'000;

// Sleeps until the real clock reaches ns, without spinning.
void RealSleepUntilNs(int64_t ns) {
    static thread_local bool slackSet = false;
    if (!slackSet) {
        prctl(PR_SET_TIMERSLACK, kTimerSlackNs, 0, 0, 0);
        slackSet = true;
    }
    const timespec deadline{static_cast<time_t>(ns / 1'000'000'000), static_cast<long>(ns % 1'000'000'000)};
    // clock_nanosleep returns the error number itself; after a signal it is retried against the
    // same absolute deadline, so an interruption never shifts the wake-up, while any other error
    // ends the wait.
    while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &deadline, nullptr) == EINTR) {
    }
}

// Hands the right to run to the next thread. Called with the mutex held by the thread
// that gives it up (or when nobody holds it).
void Schedule(std::unique_lock<std::mutex>&) {
    g_vc.running = nullptr;
    // A ready thread always goes before any sleeper, in the order it queued, so time never moves
    // while there is work at the current time.
    if (!g_vc.ready.empty()) {
        VThread* next = g_vc.ready.front();
        g_vc.ready.pop_front();
        next->state = VThread::State::Running;
        g_vc.running = next;
        next->cv.notify_one();
        return;
    }
    // Otherwise the sleeper with the smallest wakeUs runs: two sleepers both at 5000 with orders 3
    // and 7 wake in that order.
    VThread* earliest = nullptr;
    for (auto& [id, t] : g_vc.threads) {
        if (t->state != VThread::State::Sleeping) continue;
        if (!earliest || t->wakeUs < earliest->wakeUs ||
            (t->wakeUs == earliest->wakeUs && t->order < earliest->order)) {
            earliest = t.get();
        }
    }
    // When every thread is blocked or none exists, running stays null and time stands still until
    // Self, ThreadCreated or a BlockingSection's end calls Schedule again.
    if (!earliest) return;
    const uint64_t from = g_virtualNowUs.load();
    if (earliest->wakeUs > from) {
        if (g_vc.hook) g_vc.hook(from, earliest->wakeUs);
        g_virtualNowUs.store(earliest->wakeUs);
    }
    earliest->state = VThread::State::Running;
    g_vc.running = earliest;
    earliest->cv.notify_one();
}

void WaitForTurn(std::unique_lock<std::mutex>& lock, VThread* self) {
    self->cv.wait(lock, [&] { return g_vc.running == self; });
}

// The calling thread's record, registering it (and waiting for its turn) on first use.
VThread* Self(std::unique_lock<std::mutex>& lock) {
    const uint64_t id = SelfId();
    auto it = g_vc.threads.find(id);
    if (it != g_vc.threads.end() && t_generation == g_generation.load()) return it->second.get();
    auto record = std::make_unique<VThread>();
    record->id = id;
    VThread* self = record.get();
    g_vc.threads[id] = std::move(record);
    t_generation = g_generation.load();
    // A newly seen thread queues behind those already ready and blocks until Schedule picks it,
    // starting the scheduler itself when nobody runs.
    g_vc.ready.push_back(self);
    if (!g_vc.running) Schedule(lock);
    WaitForTurn(lock, self);
    return self;
}

}  // namespace

void UseReal() {
    std::unique_lock lock(g_vc.mutex);
    g_virtual.store(false);
    g_generation.fetch_add(1);
    g_vc.threads.clear();
    g_vc.ready.clear();
    g_vc.running = nullptr;
    g_vc.hook = nullptr;
}

void UseVirtual(uint64_t startMs) {
    std::unique_lock lock(g_vc.mutex);
    g_generation.fetch_add(1);
    g_vc.threads.clear();
    g_vc.ready.clear();
    g_vc.running = nullptr;
    g_vc.nextOrder = 0;
    g_vc.startUs = startMs * 1000;
    g_virtualNowUs.store(g_vc.startUs);
    g_virtual.store(true);
    auto record = std::make_unique<VThread>();
    record->id = SelfId();
    record->state = VThread::State::Running;
    g_vc.running = record.get();
    g_vc.threads[record->id] = std::move(record);
    t_generation = g_generation.load();
}

bool IsVirtual() { return g_virtual.load(); }

uint64_t NowUs() { return g_virtual.load() ? g_virtualNowUs.load() : RealNowUs(); }

uint64_t NowMs() { return NowUs() / 1000; }

void SleepUntilUs(uint64_t us) {
    if (!g_virtual.load()) {
        if (us > RealNowUs()) {
            RealSleepUntilNs(static_cast<int64_t>(us) * 1000);
        } else {
            std::this_thread::yield();
        }
        return;
    }
    std::unique_lock lock(g_vc.mutex);
    VThread* self = Self(lock);
    // A time already reached yields only when another thread is ready; alone, the caller returns
    // at once and keeps running.
    if (us <= g_virtualNowUs.load()) {
        if (g_vc.ready.empty()) return;
        self->state = VThread::State::Ready;
        g_vc.ready.push_back(self);
    } else {
        self->state = VThread::State::Sleeping;
        self->wakeUs = us;
        self->order = g_vc.nextOrder++;
    }
    // The caller then waits, with the mutex released, until Schedule names it again.
    Schedule(lock);
    WaitForTurn(lock, self);
}

void SleepUntilMs(uint64_t ms) { SleepUntilUs(ms * 1000); }

void WaitForFrameTick() {
    if (g_virtual.load()) {
        // The loop finds the first tick strictly after now: with 20 ms elapsed, n starts at 1,
        // whose tick at 16 ms has passed, so n becomes 2 and the sleep ends 33 ms after the start.
        const uint64_t elapsedMs = (g_virtualNowUs.load() - g_vc.startUs) / 1000;
        uint64_t n = elapsedMs * 60 / 1000;
        while (n * 1000 / 60 <= elapsedMs) ++n;
        SleepUntilUs(g_vc.startUs + n * 1000 / 60 * 1000);
        return;
    }
    constexpr int64_t kSecondNs = 1'000'000'000;
    constexpr int64_t kStallNs = 100'000'000;
    static thread_local int64_t base = 0;
    static thread_local int64_t frames = 0;
    const int64_t now = RealNowNs();
    // Deadlines count frames from one base rather than from the last wake-up, so lateness never
    // adds up: frame 60 lands exactly one second after base.
    int64_t deadline = base + (frames + 1) * kSecondNs / 60;
    // More than 100 ms past the deadline, the count restarts from now instead of rushing through
    // the missed ticks.
    if (base == 0 || now > deadline + kStallNs) {
        base = now;
        frames = 0;
        deadline = base + kSecondNs / 60;
    }
    ++frames;
    RealSleepUntilNs(deadline);
}

void ThreadCreated(uint64_t threadId) {
    if (!g_virtual.load()) return;
    std::unique_lock lock(g_vc.mutex);
    auto record = std::make_unique<VThread>();
    record->id = threadId;
    // The creator queues the new thread and keeps running, so threads first run in the order they
    // were created.
    g_vc.ready.push_back(record.get());
    g_vc.threads[threadId] = std::move(record);
    if (!g_vc.running) Schedule(lock);
}

void ThreadStart(uint64_t threadId) {
    t_threadId = threadId;
    if (!g_virtual.load()) return;
    std::unique_lock lock(g_vc.mutex);
    t_generation = g_generation.load();
    auto it = g_vc.threads.find(threadId);
    // Without a record (the mode changed after creation), the thread drops its id and registers
    // anew through Self under a fresh one.
    if (it == g_vc.threads.end()) {
        lock.unlock();
        t_threadId = 0;
        std::unique_lock again(g_vc.mutex);
        Self(again);
        return;
    }
    WaitForTurn(lock, it->second.get());
}

void ThreadExit() {
    if (!g_virtual.load()) return;
    std::unique_lock lock(g_vc.mutex);
    if (t_generation != g_generation.load()) return;
    auto it = g_vc.threads.find(SelfId());
    if (it == g_vc.threads.end()) return;
    const bool wasRunning = g_vc.running == it->second.get();
    std::erase(g_vc.ready, it->second.get());
    g_vc.threads.erase(it);
    // Only a departing running thread hands on the turn; any other simply leaves.
    if (wasRunning) Schedule(lock);
}

BlockingSection::BlockingSection() : held_(false) {
    if (!g_virtual.load()) return;
    std::unique_lock lock(g_vc.mutex);
    VThread* self = Self(lock);
    // Schedule passes over Blocked threads, so time can jump ahead while this one waits outside
    // the clock.
    self->state = VThread::State::Blocked;
    held_ = true;
    Schedule(lock);
}

BlockingSection::~BlockingSection() {
    if (!held_ || !g_virtual.load()) return;
    std::unique_lock lock(g_vc.mutex);
    if (t_generation != g_generation.load()) return;
    auto it = g_vc.threads.find(SelfId());
    if (it == g_vc.threads.end()) return;
    VThread* self = it->second.get();
    self->state = VThread::State::Ready;
    // The thread rejoins at the back of the ready queue and waits its turn before going on.
    g_vc.ready.push_back(self);
    if (!g_vc.running) Schedule(lock);
    WaitForTurn(lock, self);
}

void SetAdvanceHook(std::function<void(uint64_t, uint64_t)> hook) {
    std::unique_lock lock(g_vc.mutex);
    g_vc.hook = std::move(hook);
}

}  // namespace platform::clock

DWORD timeGetTime() {
    // The millisecond count is cast to DWORD; an input tap on this thread may replace the value.
    const auto now = static_cast<DWORD>(platform::clock::NowMs());
    platform::input::Tap* tap = platform::input::TapHere();
    return tap ? tap->Clock(now) : now;
}

void Sleep(DWORD milliseconds) {
    platform::clock::SleepUntilUs(platform::clock::NowUs() + uint64_t{milliseconds} * 1000);
}
