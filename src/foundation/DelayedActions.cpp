/*
 * Queues calls with a due time fixed when they are added, and runs those that are due on each
 * update.
 */
#include "foundation/DelayedActions.h"

#include "platform/GameObject.h"
#include "platform/Time.h"

namespace nebrix {

DelayedActions* DelayedActions::On(platform::GameObject* obj) {
    if (auto* existing = obj->GetComponent<DelayedActions>()) return existing;
    return obj->AddComponent<DelayedActions>();
}

void DelayedActions::Add(std::function<void()> action, float waitTime) {
    pending_.push_back({platform::Time::time + waitTime, std::move(action)});
}

void DelayedActions::Update() {
    for (size_t i = 0; i < pending_.size();) {
        // The kEpsilon margin keeps a tiny rounding difference from delaying a call by another
        // frame.
        if (platform::Time::time + platform::Time::kEpsilon < pending_[i].due) {
            ++i;
            continue;
        }
        // The entry is taken out before it runs, because the action may call Add or hide the
        // object, and both change pending_. The next entry slides into place i, so i stays.
        auto action = std::move(pending_[i].action);
        pending_.erase(pending_.begin() + static_cast<long>(i));
        auto generation = generation_;
        if (action) action();
        // The call hid or destroyed the object: what was left pending is gone.
        if (generation != generation_ || isDestroyed()) return;
    }
}

void DelayedActions::OnDisable() {
    pending_.clear();
    // Tells an Update loop still on the stack that its list was dropped.
    ++generation_;
}

}  // namespace nebrix
