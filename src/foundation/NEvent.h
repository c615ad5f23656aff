#pragma once

// The second event bus: per event one combined callback. A call runs the callbacks that were
// combined when it started, so changes made while it runs wait for the next call. Equality of
// callbacks is that of the main bus's listeners (target and operation). Frame thread only.

#include "foundation/EventManager.h"

#include <map>
#include <vector>

namespace nebrix {

template <class... Args>
class BasicNEvent {
public:
    using Callback = BasicListener<Args...>;

    static void ListenEvent(GameEvent gameEvent, Callback action) {
        Dictionary()[gameEvent].push_back(std::move(action));
    }
    static void RemoveEvent(GameEvent gameEvent, const Callback& action) {
        auto it = Dictionary().find(gameEvent);
        if (it == Dictionary().end()) return;
        auto& list = it->second;
        for (auto l = list.rbegin(); l != list.rend(); ++l)
            if (*l == action) {
                list.erase(std::next(l).base());
                return;
            }
    }
    static void CallEvent(GameEvent gameEvent, Args... args) {
        auto it = Dictionary().find(gameEvent);
        if (it == Dictionary().end() || it->second.empty()) return;
        auto combined = it->second;
        for (auto& c : combined)
            if (c.call) c.call(args...);
    }
    static void Clear() { Dictionary().clear(); }

private:
    static std::map<GameEvent, std::vector<Callback>>& Dictionary() {
        static std::map<GameEvent, std::vector<Callback>> d;
        return d;
    }
};

using NEvent = BasicNEvent<>;

template <class T>
using NEventWithParam = BasicNEvent<T>;

// The same calls with a component first, which is ignored.
struct NEventExtension {
    template <class C>
    static void ListenEvent(C*, GameEvent gameEvent, NEvent::Callback action) {
        NEvent::ListenEvent(gameEvent, std::move(action));
    }
    template <class C>
    static void RemoveEvent(C*, GameEvent gameEvent, const NEvent::Callback& action) {
        NEvent::RemoveEvent(gameEvent, action);
    }
    template <class C>
    static void CallEvent(C*, GameEvent gameEvent) {
        NEvent::CallEvent(gameEvent);
    }
};

}  // namespace nebrix
