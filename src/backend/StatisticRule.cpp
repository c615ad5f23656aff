/*
 * Picks the rule of a statistic from its name and turns a moment into the number of the period it
 * falls in. Values whose period numbers are equal belong together.
 */
#include "backend/StatisticRule.h"

namespace nebrix::backend {

// Names must match exactly, spaces included: "Top Star" is known, "TopStar" gets the fallback.
StatisticRule StatisticRule::For(std::string_view name) {
    if (name == "Top Star") return {Aggregation::Last, Reset::Never, true};
    if (name == "TopStarDaily") return {Aggregation::Sum, Reset::Daily, true};
    if (name == "TopStarMonthly") return {Aggregation::Sum, Reset::Monthly, true};
    if (name == "TopWatchAds") return {Aggregation::Sum, Reset::Never, true};
    return {Aggregation::Last, Reset::Never, false};
}

std::int64_t StatisticRule::Period(std::chrono::system_clock::time_point now,
                                   int utcOffsetMinutes) const {
    using namespace std::chrono;
    // Shifted before rounding down to the day: 23:30 UTC with an offset of 60 counts as the next
    // day.
    auto local = now + minutes(utcOffsetMinutes);
    auto day = floor<days>(local);
    switch (reset) {
        case Reset::Never:
            return 0;
        case Reset::Daily:
            return day.time_since_epoch().count();
        case Reset::Monthly: {
            year_month_day ymd{day};
            // Months are numbered without gaps across years: December 2023 is 24287 and January
            // 2024 is 24288.
            return static_cast<int>(ymd.year()) * 12LL + static_cast<unsigned>(ymd.month()) - 1;
        }
    }
    return 0;
}

}  // namespace nebrix::backend
