// DateTime: a wall-clock instant as 100-ns ticks since 0001-01-01 00:00:00.
//
// Contract:
// - A plain value; which zone it is in (local or UTC) is the holder's business. Clock::Now() and
//   the stored time text give local time.
// - Valid ticks run from 0 (0001-01-01) to kMaxTicks (9999-12-31 23:59:59.9999999). FromCivil and
//   ParseIso refuse anything outside that; AddSeconds is not clamped.
// - ParseIso reads "YYYY-MM-DDTHH:MM:SS" (a space may stand for the T, and a fraction of up to
//   seven digits may follow the seconds); anything else gives nullopt. ToIso writes the same form,
//   with the fraction only when it is not zero.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace nebrix::platform {

struct DateTime {
    int64_t ticks = 0;

    static constexpr int64_t kTicksPerSecond = 10'000'000;
    static constexpr int64_t kTicksPerDay = 86'400 * kTicksPerSecond;
    static constexpr int64_t kMaxTicks = 3'155'378'975'999'999'999;
    // 1970-01-01 00:00:00.
    static constexpr int64_t kUnixEpochTicks = 621'355'968'000'000'000;

    struct Civil {
        int year, month, day, hour, minute, second;
        int64_t subTicks;  // below one second
    };

    static std::optional<DateTime> FromCivil(int year, int month, int day, int hour = 0,
                                             int minute = 0, int second = 0);
    static std::optional<DateTime> ParseIso(std::string_view text);
    static DateTime FromUnixSeconds(int64_t seconds) {
        return {kUnixEpochTicks + seconds * kTicksPerSecond};
    }

    Civil ToCivil() const;
    int Year() const { return ToCivil().year; }
    int Month() const { return ToCivil().month; }
    int Day() const { return ToCivil().day; }
    int Hour() const { return ToCivil().hour; }
    int Minute() const { return ToCivil().minute; }
    int Second() const { return ToCivil().second; }
    std::string ToIso() const;

    // Whole seconds since 1970, rounded down.
    int64_t ToUnixSeconds() const;
    DateTime AddSeconds(double seconds) const;
    // this minus other, in seconds.
    double SecondsSince(DateTime other) const {
        return static_cast<double>(ticks - other.ticks) / kTicksPerSecond;
    }
    bool IsValid() const { return ticks >= 0 && ticks <= kMaxTicks; }

    friend auto operator<=>(DateTime, DateTime) = default;
};

}  // namespace nebrix::platform
