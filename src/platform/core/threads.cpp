// Threads behind checked handles. Each thread is known to the clock from the moment it
// is created, so in virtual time the order in which threads run is fixed. Threads that
// have returned are joined when the next one is made, so their stacks do not pile up.
#include "platform/core/threads.h"

#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/core/clock.h"

namespace {

struct ThreadRecord {
    std::atomic<DWORD> exitCode{STILL_ACTIVE};
    std::atomic<bool> returned{false};  // nothing of the layer runs on it any more
    std::thread thread;
};

std::mutex g_mutex;
std::map<uintptr_t, std::shared_ptr<ThreadRecord>> g_handles;  // open handles
std::vector<std::shared_ptr<ThreadRecord>> g_all;              // every thread not yet joined
uintptr_t g_nextHandle = 0x20000;
std::atomic<uint64_t> g_nextClockId{1ull << 40};

std::shared_ptr<ThreadRecord> Find(HANDLE handle) {
    std::lock_guard lock(g_mutex);
    auto it = g_handles.find(reinterpret_cast<uintptr_t>(handle));
    return it == g_handles.end() ? nullptr : it->second;
}

}  // namespace

HANDLE CreateThread(void*, size_t, LPTHREAD_START_ROUTINE start, void* parameter, DWORD, DWORD* threadId) {
    if (!start) return nullptr;
    auto record = std::make_shared<ThreadRecord>();
    const uint64_t clockId = g_nextClockId.fetch_add(1);
    platform::clock::ThreadCreated(clockId);
    record->thread = std::thread([record, start, parameter, clockId] {
        platform::clock::ThreadStart(clockId);
        const DWORD code = start(parameter);
        record->exitCode.store(code == STILL_ACTIVE ? 0 : code);
        platform::clock::ThreadExit();
        record->returned.store(true);
    });
    std::vector<std::shared_ptr<ThreadRecord>> ended;
    uintptr_t handle = 0;
    {
        std::lock_guard lock(g_mutex);
        handle = g_nextHandle;
        g_nextHandle += 4;
        g_handles[handle] = record;
        for (auto& known : g_all) {
            if (known->returned.load()) ended.push_back(std::move(known));
        }
        std::erase(g_all, nullptr);
        g_all.push_back(record);
    }
    for (auto& done : ended) done->thread.join();
    if (threadId) *threadId = static_cast<DWORD>(clockId);
    return reinterpret_cast<HANDLE>(handle);
}

BOOL GetExitCodeThread(HANDLE thread, DWORD* exitCode) {
    auto record = Find(thread);
    if (!record || !exitCode) return FALSE;
    *exitCode = record->exitCode.load();
    return TRUE;
}

BOOL CloseHandle(HANDLE handle) {
    std::lock_guard lock(g_mutex);
    return g_handles.erase(reinterpret_cast<uintptr_t>(handle)) ? TRUE : FALSE;
}

namespace platform {

void JoinAllThreads() {
    std::vector<std::shared_ptr<ThreadRecord>> all;
    {
        std::lock_guard lock(g_mutex);
        all.swap(g_all);
    }
    clock::BlockingSection letOthersRun;
    for (auto& record : all) {
        if (record->thread.joinable()) record->thread.join();
    }
}

size_t RunningThreadCount() {
    std::lock_guard lock(g_mutex);
    size_t running = 0;
    for (const auto& record : g_all) running += record->exitCode.load() == STILL_ACTIVE;
    return running;
}

}  // namespace platform
