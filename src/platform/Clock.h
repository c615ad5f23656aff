// Clock: the wall clock that daily features read, local and UTC, injectable.
//
// Contract:
// - Now() is local wall time in the process time zone (TZ is honoured; call tzset() after
//   changing TZ). UtcNow() is the same instant in UTC, SystemNow() as a system_clock time point
//   (for code that counts on std::chrono, such as the embedded backend).
// - SetFixed(local) freezes the clock at that local time: it then moves only through
//   Advance(seconds). Advance does nothing on the system clock. UseSystem() goes back to it.
// - UtcOffsetSeconds(local) is the zone's offset (local minus UTC) in force at that local time;
//   UtcOffsetAtUtc(utc) the offset at a UTC instant. In a repeated hour the later (standard)
//   reading wins; a skipped hour uses the offset from before the jump.
// Any thread may read the clock.
#pragma once

#include <chrono>
#include <cstdint>

#include "platform/DateTime.h"

namespace nebrix::platform {

class Clock {
public:
    static DateTime Now();
    static DateTime UtcNow();
    static std::chrono::system_clock::time_point SystemNow();

    static void SetFixed(DateTime local);
    static void Advance(double seconds);
    static void UseSystem();
    static bool IsFixed();

    static int64_t UtcOffsetSeconds(DateTime local);
    static int64_t UtcOffsetAtUtc(DateTime utc);
    static DateTime ToUtc(DateTime local) {
        return local.AddSeconds(-static_cast<double>(UtcOffsetSeconds(local)));
    }
    static DateTime ToLocal(DateTime utc) {
        return utc.AddSeconds(static_cast<double>(UtcOffsetAtUtc(utc)));
    }
};

}  // namespace nebrix::platform
