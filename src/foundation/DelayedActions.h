#pragma once

// The pending delayed calls of one object, run from Update. They are not routines on purpose: a
// delayed call often hides its own object, and hiding from inside a running routine would tear
// down the routine that is executing. Hiding or destroying the object drops every pending call
// for good, as it stops a routine.

#include "platform/Component.h"

#include <functional>
#include <vector>

namespace nebrix {

class DelayedActions : public platform::Component {
    NEBRIX_CLASS(DelayedActions)
public:
    // The object's runner, added on first use.
    static DelayedActions* On(platform::GameObject* obj);

    void Add(std::function<void()> action, float waitTime);
    void Update() override;
    void OnDisable() override;
    size_t PendingCount() const { return pending_.size(); }

private:
    struct Pending {
        double due;
        std::function<void()> action;
    };
    std::vector<Pending> pending_;
    unsigned long long generation_ = 0;  // moves on whenever the pending calls are dropped
};

}  // namespace nebrix
