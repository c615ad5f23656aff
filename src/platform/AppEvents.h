// AppEvents: focus and pause notifications of the app, reported by the window.
//
// Contract:
// - Frame thread only. The window calls NotifyFocus/NotifyPause; listeners run inside that call,
//   in the order added. A notification that repeats the current state is dropped, so listeners
//   see changes only. The window reports the first focus at launch once the start-up scene is
//   built.
// - OnFocus/OnPause return an id for Remove. A component that listens removes itself in
//   OnDestroy; a listener may Remove itself (or another) while running.
// - HasFocus()/IsPaused() give the last reported state (focused, not paused before any report).
//   Headless runs never report anything; Reset() clears listeners and state (tests).
#pragma once

#include <functional>
#include <map>
#include <utility>

namespace nebrix::platform {

class AppEvents {
public:
    using Listener = std::function<void(bool)>;

    static int OnFocus(Listener fn) { return Add(State().focus, std::move(fn)); }
    static int OnPause(Listener fn) { return Add(State().pause, std::move(fn)); }
    static void Remove(int id) {
        State().focus.erase(id);
        State().pause.erase(id);
    }

    static void NotifyFocus(bool hasFocus) {
        if (State().focusReported && State().hasFocus == hasFocus) return;
        State().focusReported = true;
        State().hasFocus = hasFocus;
        Fire(State().focus, hasFocus);
    }
    static void NotifyPause(bool paused) {
        if (State().paused == paused) return;
        State().paused = paused;
        Fire(State().pause, paused);
    }

    static bool HasFocus() { return State().hasFocus; }
    static bool IsPaused() { return State().paused; }
    static void Reset() { State() = {}; }

private:
    struct Data {
        std::map<int, Listener> focus, pause;
        int nextId = 1;
        bool hasFocus = true;
        bool focusReported = false;
        bool paused = false;
    };
    static Data& State() {
        static Data d;
        return d;
    }
    static int Add(std::map<int, Listener>& into, Listener fn) {
        int id = State().nextId++;
        into.emplace(id, std::move(fn));
        return id;
    }
    static void Fire(const std::map<int, Listener>& from, bool value) {
        auto copy = from;  // a listener may add or remove listeners
        for (auto& [id, fn] : copy)
            if (from.count(id) && fn) fn(value);
    }
};

}  // namespace nebrix::platform
