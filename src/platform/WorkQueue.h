// WorkQueue: worker threads that run jobs handed in from the frame thread (web requests, backend
// calls), so nothing blocking ever runs in a frame.
//
// Contract:
// - Push is thread-safe. With one thread, jobs run in the order pushed.
// - stopping() turns true when the destructor starts; long jobs poll it to give up early.
// - The destructor runs no job that has not started, lets the running ones finish and joins.
#pragma once

#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace nebrix::platform {

class WorkQueue {
public:
    explicit WorkQueue(int threads = 1);
    ~WorkQueue();
    WorkQueue(const WorkQueue&) = delete;
    WorkQueue& operator=(const WorkQueue&) = delete;

    void Push(std::function<void()> job);
    bool stopping() const { return stopping_.load(); }
    const std::atomic<bool>& stopFlag() const { return stopping_; }

private:
    void Loop();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::function<void()>> jobs_;
    std::atomic<bool> stopping_{false};
    std::vector<std::thread> threads_;
};

}  // namespace nebrix::platform
