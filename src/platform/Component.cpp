#include "platform/Component.h"

#include "platform/Engine.h"
#include "platform/GameObject.h"

#include <algorithm>
#include <array>
#include <limits>

namespace nebrix::platform {

Component::Component() : handle_(HandleTable::Acquire(this)) {}

Component::~Component() {
    StopAllRoutines();
    HandleTable::Release(handle_);
}

void Component::StartRoutine(Routine routine) {
    if (!routine.Valid() || destroyed_) return;
    // A routine cannot run on a hidden object: it would be stopped at once anyway.
    if (!owner_ || !owner_->activeInHierarchy()) return;
    Routine::Handle h = routine.Release();
    routines_.push_back(h);
    if (DriveRoutine(h, true)) std::erase(routines_, h);
    RefreshRoutineDue();
    if (!routines_.empty() && !routineOwner_) Engine::Current().AddRoutineOwner(this);
}

void Component::RefreshRoutineDue() {
    double due = std::numeric_limits<double>::infinity();
    for (Routine::Handle h : routines_) due = std::min(due, RoutineDueAt(h));
    MoveRoutineDue(due);
}

void Component::MoveRoutineDue(double due) {
    if (routineOwner_) Engine::Current().RoutineDueMoved(routineDue_, due, routines_.empty());
    routineDue_ = due;
}

void Component::StopRoutinesNow() {
    auto list = std::move(routines_);
    routines_.clear();
    MoveRoutineDue(std::numeric_limits<double>::infinity());
    for (auto h : list) StopRoutine(h);
}

void Component::StepRoutines() {
    // Routines started during this pass wait for the next frame; a step may stop the others.
    // The snapshot stays on the stack for the usual handful of routines.
    constexpr size_t kInline = 8;
    std::array<Routine::Handle, kInline> inlineCopy;
    std::vector<Routine::Handle> heapCopy;
    const Routine::Handle* snapshot = routines_.data();
    size_t n = routines_.size();
    if (n <= kInline) {
        std::copy(routines_.begin(), routines_.end(), inlineCopy.begin());
        snapshot = inlineCopy.data();
    } else {
        heapCopy.assign(routines_.begin(), routines_.end());
        snapshot = heapCopy.data();
    }
    for (size_t i = 0; i < n; ++i) {
        Routine::Handle h = snapshot[i];
        if (std::find(routines_.begin(), routines_.end(), h) == routines_.end()) continue;
        if (DriveRoutine(h, false)) std::erase(routines_, h);
    }
    RefreshRoutineDue();
}

}  // namespace nebrix::platform
