#pragma once

// The event bus. A listener is the pair (target object, operation name) plus the call itself; two
// listeners are equal when target and operation are, so a component unsubscribes by making the
// same pair again. CallEvent walks the list by index and rereads its length before every call:
// a listener added during the call is called by it, and one removed at or before the current
// place makes the next one be skipped. Frame thread only.

#include "foundation/Types.h"

#include <functional>
#include <map>
#include <string_view>
#include <vector>

namespace nebrix {

template <class... Args>
struct BasicListener {
    const void* target = nullptr;
    std::string_view operation;
    std::function<void(Args...)> call;
    bool operator==(const BasicListener& o) const {
        return target == o.target && operation == o.operation;
    }
};

using Listener = BasicListener<>;

namespace detail {
// Looks the list up again before every call: a listener may add, remove or even Clear() while it
// runs, and a cleared list must not be read through a stale reference.
template <class Dict, class... Args>
void CallInOrder(Dict& dict, GameEvent event, Args&&... args) {
    for (size_t i = 0;; ++i) {
        auto it = dict.find(event);
        if (it == dict.end() || i >= it->second.size()) return;
        auto call = it->second[i].call;  // the entry may be removed while it runs
        if (call) call(args...);
    }
}

// Removes the first listener equal to `listener` from the event's list, if any.
template <class Dict, class L>
void RemoveFirst(Dict& dict, GameEvent event, const L& listener) {
    auto it = dict.find(event);
    if (it == dict.end()) return;
    auto& list = it->second;
    for (auto l = list.begin(); l != list.end(); ++l)
        if (*l == listener) {
            list.erase(l);
            return;
        }
}
}  // namespace detail

class EventManager {
public:
    static Listener AddListener(GameEvent event, Listener listener) {
        Dictionary()[event].push_back(listener);
        return listener;
    }
    static void RemoveListener(GameEvent event, const Listener& listener) {
        detail::RemoveFirst(Dictionary(), event, listener);
    }
    static void CallEvent(GameEvent event) { detail::CallInOrder(Dictionary(), event); }
    static void Clear() { Dictionary().clear(); }
    static size_t ListenerCount(GameEvent event) {
        auto it = Dictionary().find(event);
        return it == Dictionary().end() ? 0 : it->second.size();
    }

private:
    static std::map<GameEvent, std::vector<Listener>>& Dictionary() {
        static std::map<GameEvent, std::vector<Listener>> d;
        return d;
    }
};

template <class T>
class EventManagerWithParam {
public:
    using ParamListener = BasicListener<T>;

    static ParamListener AddListener(GameEvent event, ParamListener listener) {
        auto& list = Dictionary()[event];
        for (auto& l : list)
            if (l == listener) return listener;
        list.push_back(listener);
        return listener;
    }
    static void RemoveListener(GameEvent event, const ParamListener& listener) {
        detail::RemoveFirst(Dictionary(), event, listener);
    }
    static void RemoveListener(GameEvent event) {
        auto it = Dictionary().find(event);
        if (it != Dictionary().end()) it->second.clear();
    }
    static void CallEvent(GameEvent event, T param) {
        detail::CallInOrder(Dictionary(), event, param);
    }
    static void Clear() { Dictionary().clear(); }

private:
    static std::map<GameEvent, std::vector<ParamListener>>& Dictionary() {
        static std::map<GameEvent, std::vector<ParamListener>> d;
        return d;
    }
};

}  // namespace nebrix
