// Timed sequences as C++20 coroutines.
//
//   Routine IEWin() { co_await Wait(0.3f); ...; co_await NextFrame(); ... }
//   StartRoutine(IEWin());                       // on a Component
//
// Contract:
// - A Routine does nothing until it is started on a component (Component::StartRoutine) or awaited
//   by another routine; starting runs it at once up to its first suspension.
// - The component owns it. Hiding the component's object (or any parent) or destroying it stops the
//   routine for good: its frame is destroyed and no further step runs.
// - Awaitables: Wait(seconds) on scaled time, NextFrame(), WaitUntil(pred), and `co_await routine`,
//   which runs the child at once and resumes the parent when the child ends.
// - A waiting routine resumes in phase 5 of the first frame whose time reaches its deadline, at
// most
//   one step a frame.
#pragma once

#include "platform/BlockPool.h"

#include <coroutine>
#include <cstddef>
#include <functional>
#include <utility>

namespace nebrix::platform {

class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    enum class WaitKind { None, Time, Frame, Until, Child };

    struct promise_type {
        WaitKind wait = WaitKind::None;
        double deadline = 0;
        unsigned long long frame = 0;
        std::function<bool()> until;
        Handle child{};
        Handle parent{};
        bool done = false;

        // A table starts thousands of short routines a game: their frames are recycled by size.
        static void* operator new(std::size_t bytes) { return BlockPool::Allocate(bytes); }
        static void operator delete(void* frame, std::size_t bytes) noexcept {
            BlockPool::Free(frame, bytes);
        }

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(Handle h) noexcept {
                h.promise().done = true;
                if (Handle p = h.promise().parent) {
                    p.promise().wait = WaitKind::None;
                    return p;
                }
                return std::noop_coroutine();
            }
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };

    Routine() = default;
    explicit Routine(Handle h) : h_(h) {}
    Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            Reset();
            h_ = std::exchange(o.h_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    bool Valid() const { return static_cast<bool>(h_); }
    bool Done() const { return !h_ || h_.promise().done; }
    Handle Release() { return std::exchange(h_, {}); }

    // Awaiting a routine starts it as a child of the awaiting one.
    struct ChildAwaiter {
        Handle child;
        bool await_ready() const noexcept { return !child || child.promise().done; }
        std::coroutine_handle<> await_suspend(Handle parent) noexcept {
            child.promise().parent = parent;
            parent.promise().wait = WaitKind::Child;
            parent.promise().child = child;
            return child;
        }
        void await_resume() noexcept {
            if (child) child.destroy();
        }
    };
    ChildAwaiter operator co_await() && noexcept { return ChildAwaiter{Release()}; }

private:
    void Reset() {
        if (h_) h_.destroy();
        h_ = {};
    }
    Handle h_{};
};

struct WaitSeconds {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) noexcept;
    void await_resume() const noexcept {}
};

struct WaitNextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) noexcept;
    void await_resume() const noexcept {}
};

struct WaitUntilTrue {
    std::function<bool()> pred;
    bool await_ready() const { return pred(); }
    void await_suspend(Routine::Handle h) noexcept;
    void await_resume() const noexcept {}
};

inline WaitSeconds Wait(float seconds) {
    return {seconds};
}
inline WaitNextFrame NextFrame() {
    return {};
}
inline WaitUntilTrue WaitUntil(std::function<bool()> pred) {
    return {std::move(pred)};
}

// Destroys a routine tree from its top frame; children are destroyed by their parents' frames
// only once awaited to the end, so a stopped tree is torn down leaf first here.
void DestroyRoutineTree(Routine::Handle top);

// Runs a started routine one step when its wait is over (or at once when `start`). Returns true
// when the routine is finished, either because it ended or because it was stopped while it ran;
// the frame has then been destroyed.
bool DriveRoutine(Routine::Handle top, bool start);

// Seconds of scaled time until a started routine can go on (0: on the next frame).
double RoutineWaitLeft(Routine::Handle top);

// The scaled time at which a started routine can go on: its deadline while it waits for time,
// else minus infinity (it is looked at every frame).
double RoutineDueAt(Routine::Handle top);

// Stops a routine: destroyed at once, or, if it is running right now (it hid its own object),
// as soon as it suspends.
void StopRoutine(Routine::Handle top);

}  // namespace nebrix::platform
