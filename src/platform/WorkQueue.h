// WorkQueue: worker threads that run jobs handed in from the frame thread (web requests, backend
// calls), so nothing blocking ever runs in a frame.
//
// Contract:
// - Push is thread-safe. With one thread, jobs run in the order pushed, one at a time.
// - Threads are started when jobs come, up to `threads`, and end after `idle` with nothing to
//   do, so a queue at rest holds no thread; the next Push starts one again.
// - stopping() turns true when the destructor starts; long jobs poll it to give up early.
// - The destructor runs no job that has not started, lets the running ones finish and joins.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace nebrix::platform {

class WorkQueue {
public:
    static constexpr std::chrono::milliseconds kIdle{2000};

    explicit WorkQueue(int threads = 1, std::chrono::milliseconds idle = kIdle);
    ~WorkQueue();
    WorkQueue(const WorkQueue&) = delete;
    WorkQueue& operator=(const WorkQueue&) = delete;

    void Push(std::function<void()> job);
    bool stopping() const { return stopping_.load(); }
    const std::atomic<bool>& stopFlag() const { return stopping_; }
    // Threads alive now (tests and the thread count at rest).
    int liveThreads() const;

private:
    void Loop();
    void JoinFinished();  // under mutex_

    const int max_;
    const std::chrono::milliseconds idle_;
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::function<void()>> jobs_;
    std::atomic<bool> stopping_{false};
    int live_ = 0, waiting_ = 0;
    std::vector<std::thread> threads_;
    std::vector<std::thread::id> finished_;
};

}  // namespace nebrix::platform
