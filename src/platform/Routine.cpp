/*
 * Steps trees of coroutines by polling. Each awaiter records in its coroutine's promise what is
 * waited for; DriveRoutine follows the child links from the top frame to the innermost one,
 * resumes it if its wait is over, and reports when the whole tree is gone. Callers hold only the
 * top handle, which is also what StopRoutine looks up to tell whether a step is in progress.
 */
#include "platform/Routine.h"

#include "platform/Time.h"

#include <algorithm>
#include <exception>
#include <limits>
#include <vector>

namespace nebrix::platform {

void Routine::promise_type::unhandled_exception() {
    // No exception may cross the frame loop: a throwing routine is a programming error.
    std::terminate();
}

void WaitSeconds::await_suspend(Routine::Handle h) noexcept {
    auto& p = h.promise();
    p.wait = Routine::WaitKind::Time;
    p.deadline = Time::time + seconds;
}

void WaitNextFrame::await_suspend(Routine::Handle h) noexcept {
    auto& p = h.promise();
    p.wait = Routine::WaitKind::Frame;
    // ReadyToResume asks for a greater count, so a wait begun in frame 12 ends in frame 13 at the
    // earliest.
    p.frame = Time::frameCount;
}

void WaitUntilTrue::await_suspend(Routine::Handle h) noexcept {
    auto& p = h.promise();
    p.wait = Routine::WaitKind::Until;
    p.until = std::move(pred);
}

void DestroyRoutineTree(Routine::Handle top) {
    if (!top) return;
    // `wait` must be checked before `child` is followed: when a child ends, the parent's wait is
    // reset but its `child` keeps the old handle, whose frame is destroyed on resumption.
    Routine::Handle child =
        top.promise().wait == Routine::WaitKind::Child ? top.promise().child : Routine::Handle{};
    // The parent's frame holds the awaiter, not the child; destroy the child explicitly.
    if (child && !child.promise().done)
        DestroyRoutineTree(child);
    else if (child)
        child.destroy();
    top.destroy();
}

namespace {

// Routines whose step is on the call stack right now, and those of them stopped meanwhile.
// Constant-initialised, so a step pays no guard check.
std::vector<Routine::Handle> g_running;
// Filled by StopRoutine and emptied by DriveRoutine once the step has returned.
std::vector<Routine::Handle> g_doomed;

bool ReadyToResume(Routine::Handle top, Routine::Handle& leafOut) {
    Routine::Handle leaf = top;
    while (leaf.promise().wait == Routine::WaitKind::Child && leaf.promise().child)
        leaf = leaf.promise().child;
    auto& p = leaf.promise();
    bool ready = false;
    switch (p.wait) {
        case Routine::WaitKind::None:
            ready = true;
            break;
        case Routine::WaitKind::Time:
            // The tolerance lets a frame whose time falls a rounding error short of the deadline
            // still count.
            ready = Time::time + Time::kEpsilon >= p.deadline;
            break;
        case Routine::WaitKind::Frame:
            ready = Time::frameCount > p.frame;
            break;
        case Routine::WaitKind::Until:
            ready = !p.until || p.until();
            break;
        case Routine::WaitKind::Child:
            ready = false;
            break;
    }
    leafOut = leaf;
    return ready;
}

}  // namespace

bool DriveRoutine(Routine::Handle top, bool start) {
    Routine::Handle leaf = top;
    if (!start && !ReadyToResume(top, leaf)) return false;
    auto& p = leaf.promise();
    p.wait = Routine::WaitKind::None;
    if (p.until) p.until = nullptr;
    // The top is recorded, not the leaf, because StopRoutine is given the top. It is a stack since
    // a step may start another routine, which runs inside it.
    g_running.push_back(top);
    // After this call `leaf` and `p` may be dangling: a child that ended may have been destroyed
    // by its parent in the same step. Only `top` may be used from here on.
    leaf.resume();
    g_running.pop_back();
    // Nearly always empty: a routine stopped while it ran.
    if (!g_doomed.empty())
        if (auto it = std::find(g_doomed.begin(), g_doomed.end(), top); it != g_doomed.end()) {
            g_doomed.erase(it);
            DestroyRoutineTree(top);
            return true;
        }
    if (top.promise().done) {
        top.destroy();
        return true;
    }
    return false;
}

double RoutineWaitLeft(Routine::Handle top) {
    // For routines not waiting on time, the due time is minus infinity, which the clamp turns into
    // 0.
    return std::max(0.0, RoutineDueAt(top) - Time::time);
}

double RoutineDueAt(Routine::Handle top) {
    Routine::Handle leaf = top;
    while (leaf.promise().wait == Routine::WaitKind::Child && leaf.promise().child)
        leaf = leaf.promise().child;
    const auto& p = leaf.promise();
    if (p.wait == Routine::WaitKind::Time) return p.deadline;
    return -std::numeric_limits<double>::infinity();
}

void StopRoutine(Routine::Handle top) {
    auto& running = g_running;
    // A coroutine may be destroyed only while suspended, so one in mid-step is just marked here.
    if (std::find(running.begin(), running.end(), top) != running.end()) {
        g_doomed.push_back(top);
        return;
    }
    DestroyRoutineTree(top);
}

}  // namespace nebrix::platform
