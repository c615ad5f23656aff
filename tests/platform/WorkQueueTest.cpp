/*
 * Checks a queue that runs pushed jobs on worker threads, starts those threads on demand and lets
 * them end when idle. Jobs record what happened in shared variables, under a mutex or as atomics,
 * and the test thread polls or waits on a condition variable with a time limit, so a fault fails
 * the test instead of hanging it. Locals used by jobs are declared so that they outlive the work
 * that refers to them.
 */
#include "platform/WorkQueue.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

using namespace std::chrono_literals;
using nebrix::platform::WorkQueue;

namespace {

// Polls until `done` holds or about five seconds pass.
bool Eventually(const std::function<bool()>& done) {
    for (int i = 0; i < 5000; ++i) {
        if (done()) return true;
        std::this_thread::sleep_for(1ms);
    }
    return done();
}

TEST(WorkQueueTest, OneThreadRunsJobsInOrderOneAtATimeAcrossIdleEnds) {
    WorkQueue queue(1, 10ms);
    EXPECT_EQ(queue.liveThreads(), 0) << "a queue nobody used holds a thread";
    std::mutex m;
    std::vector<int> order;
    std::atomic<int> running{0}, most{0};
    auto job = [&](int n) {
        return [&, n] {
            // The increment returns the count including this job, so a second job running at the
            // same time would raise most to 2.
            int now = ++running;
            most = std::max(most.load(), now);
            std::this_thread::sleep_for(1ms);
            {
                std::lock_guard lock(m);
                order.push_back(n);
            }
            --running;
        };
    };
    // Three rounds with a full stop between them show that order holds across threads: the second
    // round pushes 5 to 9 to a thread that is new.
    for (int round = 0; round < 3; ++round) {
        for (int k = 0; k < 5; ++k) queue.Push(job(round * 5 + k));
        ASSERT_TRUE(Eventually([&] {
            std::lock_guard lock(m);
            return order.size() == static_cast<size_t>(round * 5 + 5);
        }));
        // At rest the thread ends; the next round starts a new one.
        ASSERT_TRUE(Eventually([&] { return queue.liveThreads() == 0; }));
    }
    std::vector<int> expected;
    for (int n = 0; n < 15; ++n) expected.push_back(n);
    EXPECT_EQ(order, expected);
    EXPECT_EQ(most.load(), 1);
}

TEST(WorkQueueTest, APoolStartsThreadsAsJobsWaitUpToItsSize) {
    WorkQueue queue(3, 10ms);
    std::mutex m;
    std::condition_variable cv;
    int arrived = 0;
    bool release = false;
    for (int k = 0; k < 3; ++k)
        queue.Push([&] {
            std::unique_lock lock(m);
            ++arrived;
            cv.notify_all();
            // The wait keeps all three threads occupied until release is set, so one thread cannot
            // serve two of these jobs.
            cv.wait(lock, [&] { return release; });
        });
    {
        // All three run at once, or this would wait for ever.
        std::unique_lock lock(m);
        ASSERT_TRUE(cv.wait_for(lock, 5s, [&] { return arrived == 3; }));
    }
    std::atomic<bool> fourth{false};
    // With every thread held, this job can only wait in the queue; it must not cause a fourth
    // thread.
    queue.Push([&] { fourth = true; });
    EXPECT_EQ(queue.liveThreads(), 3) << "a pool grew past its size";
    {
        std::lock_guard lock(m);
        release = true;
    }
    cv.notify_all();
    EXPECT_TRUE(Eventually([&] { return fourth.load(); }));
    EXPECT_TRUE(Eventually([&] { return queue.liveThreads() == 0; }));
}

TEST(WorkQueueTest, TheDestructorFinishesTheRunningJobAndDropsTheRest) {
    std::atomic<bool> started{false}, finished{false}, later{false};
    {
        // One thread means that the second job cannot start while the first is running.
        WorkQueue queue(1);
        queue.Push([&] {
            started = true;
            while (!queue.stopping()) std::this_thread::sleep_for(1ms);
            finished = true;
        });
        queue.Push([&] { later = true; });
        // Without this wait the queue could be destroyed before the first job began, and the job
        // might be dropped like the second.
        ASSERT_TRUE(Eventually([&] { return started.load(); }));
    }
    // Checked without polling, because the destructor returns only after the running job has seen
    // stopping() and finished.
    EXPECT_TRUE(finished);
    EXPECT_FALSE(later);
}

}  // namespace
