#pragma once

// How a statistic aggregates the values players send, and when it starts afresh.

#include <chrono>
#include <cstdint>
#include <string_view>

namespace nebrix::backend {

enum class Aggregation { Last, Sum };
enum class Reset { Never, Daily, Monthly };

struct StatisticRule {
    Aggregation aggregation = Aggregation::Last;
    Reset reset = Reset::Never;
    bool known = false;  // one of the game's own statistics

    // The game's statistics by name; any other name keeps its latest value for good.
    static StatisticRule For(std::string_view name);

    // The period a value sent at `now` (shifted by the server's UTC offset) belongs to: the day
    // number, the month number or 0. A stored value of another period counts as absent.
    std::int64_t Period(std::chrono::system_clock::time_point now, int utcOffsetMinutes) const;
};

}  // namespace nebrix::backend
