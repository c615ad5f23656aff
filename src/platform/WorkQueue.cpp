/*
 * Runs pushed jobs on threads started on demand. Push queues a job and may add a thread; each
 * thread stays in Loop, taking jobs from the front until it idles out or the queue stops. mutex_
 * guards the job list, counters and thread lists, and is released while a job runs.
 */
#include "platform/WorkQueue.h"

#include <algorithm>

namespace nebrix::platform {

WorkQueue::WorkQueue(int threads, std::chrono::milliseconds idle)
    : max_(threads < 1 ? 1 : threads), idle_(idle) {}

WorkQueue::~WorkQueue() {
    std::vector<std::thread> all;
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        jobs_.clear();
        // The handles are moved out so that joining happens without mutex_, which a Loop needs
        // again before it can end.
        all = std::move(threads_);
    }
    wake_.notify_all();
    for (std::thread& t : all)
        if (t.joinable()) t.join();
}

void WorkQueue::Push(std::function<void()> job) {
    {
        std::lock_guard lock(mutex_);
        if (stopping_) return;
        jobs_.push_back(std::move(job));
        // A notified thread counts as waiting until it wakes, hence the comparison with the queue
        // length: one waiter and two queued jobs start another thread if max_ allows.
        if (waiting_ < static_cast<int>(jobs_.size()) && live_ < max_) {
            JoinFinished();
            ++live_;
            threads_.emplace_back([this] { Loop(); });
        }
    }
    wake_.notify_one();
}

int WorkQueue::liveThreads() const {
    std::lock_guard lock(mutex_);
    return live_;
}

void WorkQueue::JoinFinished() {
    // A finished thread has left the lock for good, so joining it here only waits for its return.
    for (std::thread::id id : finished_) {
        auto it = std::find_if(threads_.begin(), threads_.end(),
                               [id](const std::thread& t) { return t.get_id() == id; });
        if (it == threads_.end()) continue;
        it->join();
        threads_.erase(it);
    }
    // An id can be reused after its join, so a stale one could match a running thread and block a
    // later Push.
    finished_.clear();
}

void WorkQueue::Loop() {
    std::unique_lock lock(mutex_);
    for (;;) {
        ++waiting_;
        bool woke = wake_.wait_for(lock, idle_, [this] { return stopping_ || !jobs_.empty(); });
        --waiting_;
        if (stopping_ || !woke) break;
        std::function<void()> job = std::move(jobs_.front());
        jobs_.pop_front();
        lock.unlock();
        job();
        job = nullptr;  // what the job holds goes outside the lock
        lock.lock();
    }
    --live_;
    if (!stopping_) finished_.push_back(std::this_thread::get_id());
}

}  // namespace nebrix::platform
