#include "platform/Component.h"

#include "platform/GameObject.h"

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
    h.resume();
    if (h.promise().done) {
        h.destroy();
        return;
    }
    routines_.push_back(h);
}

void Component::StopAllRoutines() {
    auto list = std::move(routines_);
    routines_.clear();
    for (auto h : list) DestroyRoutineTree(h);
}

void Component::StepRoutines() {
    // Routines started during this pass wait for the next frame.
    size_t n = routines_.size();
    for (size_t i = 0; i < n && i < routines_.size();) {
        Routine::Handle h = routines_[i];
        bool done = StepRoutine(h);
        // The step may have hidden the object, which stopped every routine.
        if (i >= routines_.size() || routines_[i] != h) {
            if (routines_.empty()) return;
            n = std::min(n, routines_.size());
            continue;
        }
        if (done) {
            h.destroy();
            routines_.erase(routines_.begin() + static_cast<long>(i));
            --n;
        } else {
            ++i;
        }
    }
}

}  // namespace nebrix::platform
