// Jobs run on threads of their own beside the drawing, a bounded number at once, so
// that encoding the large pictures overlaps drawing the next ones.
#pragma once

#include <cstddef>
#include <deque>
#include <future>
#include <utility>

namespace assetgen {

class BackgroundJobs {
public:
    // At most `limit` jobs (at least one) run at once.
    explicit BackgroundJobs(size_t limit) : limit_(limit > 0 ? limit : 1) {}
    // Waits for every job still running.
    ~BackgroundJobs() = default;
    BackgroundJobs(const BackgroundJobs&) = delete;
    BackgroundJobs& operator=(const BackgroundJobs&) = delete;

    // Starts a job, first waiting for the oldest when `limit` are running; rethrows
    // what that one threw.
    template <typename Job>
    void Run(Job job) {
        if (running_.size() >= limit_) WaitOldest();
        running_.push_back(std::async(std::launch::async, std::move(job)));
    }

    // Waits for every job; rethrows the first failure.
    void Wait() {
        while (!running_.empty()) WaitOldest();
    }

private:
    void WaitOldest() {
        std::future<void> oldest = std::move(running_.front());
        running_.pop_front();
        oldest.get();
    }

    size_t limit_;
    std::deque<std::future<void>> running_;
};

}  // namespace assetgen
