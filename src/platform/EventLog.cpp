#include "platform/EventLog.h"

#include <cmath>

#include <atomic>
#include <mutex>
#include <utility>

#include "platform/Debug.h"

namespace nebrix::platform {
namespace {

struct EventState {
    std::mutex mutex;
    bool enabled = false;
    // The same, readable without the lock: callers ask before they build an event.
    std::atomic<bool> on{false};
    int sinkId = 0;
    std::function<double()> timeSource;
    nlohmann::ordered_json events = nlohmann::ordered_json::array();
};

EventState& State() {
    static EventState state;
    return state;
}

void RecordLog(LogLevel level, std::string_view text) {
    nlohmann::ordered_json e;
    e["type"] = "log";
    e["level"] = Debug::LevelName(level);
    e["text"] = std::string(text);
    EventLog::Record(e);
}

}  // namespace

void EventLog::SetEnabled(bool on) {
    EventState& s = State();
    int addSink = 0, removeSink = 0;
    {
        std::lock_guard lock(s.mutex);
        if (s.enabled == on) return;
        s.enabled = on;
        s.on.store(on, std::memory_order_release);
        if (on) {
            addSink = 1;
        } else {
            removeSink = s.sinkId;
            s.sinkId = 0;
        }
    }
    // Debug takes its own lock; never hold ours while calling it.
    if (addSink) {
        int id = Debug::AddSink(RecordLog);
        std::lock_guard lock(s.mutex);
        s.sinkId = id;
    }
    if (removeSink) Debug::RemoveSink(removeSink);
}

bool EventLog::IsEnabled() {
    return State().on.load(std::memory_order_acquire);
}

void EventLog::SetTimeSource(std::function<double()> source) {
    EventState& s = State();
    std::lock_guard lock(s.mutex);
    s.timeSource = std::move(source);
}

void EventLog::Record(const nlohmann::ordered_json& event) {
    EventState& s = State();
    std::function<double()> source;
    {
        std::lock_guard lock(s.mutex);
        if (!s.enabled) return;
        source = s.timeSource;
    }
    // The time source may itself log or take locks; call it unlocked.
    nlohmann::ordered_json e = nlohmann::ordered_json::object();
    // Microseconds are plenty for a script and keep the stamps readable.
    e["t"] = std::round((source ? source() : 0.0) * 1e6) / 1e6;
    if (event.is_object()) {
        for (auto it = event.begin(); it != event.end(); ++it) {
            if (it.key() != "t") e[it.key()] = it.value();
        }
    } else {
        e["value"] = event;
    }
    std::lock_guard lock(s.mutex);
    if (s.enabled) s.events.push_back(std::move(e));
}

nlohmann::ordered_json EventLog::Drain() {
    EventState& s = State();
    std::lock_guard lock(s.mutex);
    nlohmann::ordered_json out = std::move(s.events);
    s.events = nlohmann::ordered_json::array();
    return out;
}

}  // namespace nebrix::platform
