// EventLog: the record of what happened, drained by the automation console and by tests.
//
// Contract:
// - Off by default; Record does nothing while off. SetEnabled(true) also captures every Debug
//   line as {"t","type":"log","level":"log"|"warning"|"error","text"}; SetEnabled(false) stops
//   that and drops nothing already recorded.
// - Record stores {"t": <time source>, then the event's own fields in their order}. The time
//   source is game time, set by whoever owns it (0 until set).
// - Drain returns the events since the last Drain, oldest first, as a JSON array, and clears.
// Any thread may record. IsEnabled is cheap: ask it before building an event on a hot path.
#pragma once

#include <functional>

#include <nlohmann/json.hpp>

namespace nebrix::platform {

class EventLog {
public:
    static void SetEnabled(bool on);
    static bool IsEnabled();
    static void SetTimeSource(std::function<double()> source);
    static void Record(const nlohmann::ordered_json& event);
    static nlohmann::ordered_json Drain();
};

}  // namespace nebrix::platform
