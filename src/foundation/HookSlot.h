#pragma once

// The slot behind a set of hooks: a lower layer calls up through `Calls`, a struct of
// std::function members, and the scene registration (scenes/LayerHooks.cpp) fills it in. Until
// it has, a call to an empty member does nothing.

#include <utility>

namespace nebrix {

template <class CallsT>
class HookSlot {
public:
    using Calls = CallsT;

    static void Wire(Calls calls) { Slot() = std::move(calls); }

protected:
    template <class F, class... Args>
    static void Call(const F& f, Args&&... args) {
        if (f) f(std::forward<Args>(args)...);
    }
    static Calls& Slot() {
        static Calls calls;
        return calls;
    }
};

}  // namespace nebrix
