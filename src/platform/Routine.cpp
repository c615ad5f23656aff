#include "platform/Routine.h"

#include "platform/Time.h"

#include <exception>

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
    p.frame = Time::frameCount;
}

void WaitUntilTrue::await_suspend(Routine::Handle h) noexcept {
    auto& p = h.promise();
    p.wait = Routine::WaitKind::Until;
    p.until = std::move(pred);
}

void DestroyRoutineTree(Routine::Handle top) {
    if (!top) return;
    Routine::Handle child = top.promise().wait == Routine::WaitKind::Child ? top.promise().child
                                                                           : Routine::Handle{};
    // The parent's frame holds the awaiter, not the child; destroy the child explicitly.
    if (child && !child.promise().done) DestroyRoutineTree(child);
    else if (child) child.destroy();
    top.destroy();
}

bool StepRoutine(Routine::Handle top) {
    Routine::Handle leaf = top;
    while (leaf.promise().wait == Routine::WaitKind::Child && leaf.promise().child)
        leaf = leaf.promise().child;
    auto& p = leaf.promise();
    bool ready = false;
    switch (p.wait) {
        case Routine::WaitKind::None: ready = true; break;
        case Routine::WaitKind::Time: ready = Time::time + Time::kEpsilon >= p.deadline; break;
        case Routine::WaitKind::Frame: ready = Time::frameCount > p.frame; break;
        case Routine::WaitKind::Until: ready = !p.until || p.until(); break;
        case Routine::WaitKind::Child: ready = false; break;
    }
    if (ready) {
        p.wait = Routine::WaitKind::None;
        p.until = nullptr;
        leaf.resume();
    }
    return top.promise().done;
}

}  // namespace nebrix::platform
