#include "platform/Clock.h"

#include <chrono>
#include <ctime>
#include <mutex>
#include <optional>

namespace nebrix::platform {
namespace {

struct ClockState {
    std::mutex mutex;
    std::optional<DateTime> fixedLocal;
};

ClockState& State() {
    static ClockState state;
    return state;
}

DateTime SystemUtc() {
    auto since = std::chrono::system_clock::now().time_since_epoch();
    auto ticks =
        std::chrono::duration_cast<std::chrono::duration<int64_t, std::ratio<1, 10'000'000>>>(since)
            .count();
    return DateTime{DateTime::kUnixEpochTicks + ticks};
}

}  // namespace

int64_t Clock::UtcOffsetAtUtc(DateTime utc) {
    std::time_t t = static_cast<std::time_t>(utc.ToUnixSeconds());
    std::tm tm{};
    if (!localtime_r(&t, &tm)) return 0;
    return tm.tm_gmtoff;
}

int64_t Clock::UtcOffsetSeconds(DateTime local) {
    // The offsets a day either side bracket any transition near this local time. A candidate is
    // right when the UTC instant it gives has that offset itself. With two right answers (a
    // repeated hour) or none (a skipped hour) the smaller offset wins: the later reading, or the
    // one from before the jump.
    const double day = 86400.0;
    int64_t a = UtcOffsetAtUtc(local.AddSeconds(-day));
    int64_t b = UtcOffsetAtUtc(local.AddSeconds(day));
    auto fits = [&](int64_t o) {
        return UtcOffsetAtUtc(local.AddSeconds(-static_cast<double>(o))) == o;
    };
    bool aFits = fits(a), bFits = a != b && fits(b);
    if (aFits && !bFits) return a;
    if (bFits && !aFits) return b;
    return a < b ? a : b;
}

DateTime Clock::Now() {
    {
        ClockState& s = State();
        std::lock_guard lock(s.mutex);
        if (s.fixedLocal) return *s.fixedLocal;
    }
    return ToLocal(SystemUtc());
}

DateTime Clock::UtcNow() {
    {
        ClockState& s = State();
        std::lock_guard lock(s.mutex);
        if (!s.fixedLocal) return SystemUtc();
    }
    return ToUtc(Now());
}

void Clock::SetFixed(DateTime local) {
    ClockState& s = State();
    std::lock_guard lock(s.mutex);
    s.fixedLocal = local;
}

void Clock::Advance(double seconds) {
    ClockState& s = State();
    std::lock_guard lock(s.mutex);
    if (s.fixedLocal) s.fixedLocal = s.fixedLocal->AddSeconds(seconds);
}

std::chrono::system_clock::time_point Clock::SystemNow() {
    using Ticks = std::chrono::duration<int64_t, std::ratio<1, DateTime::kTicksPerSecond>>;
    return std::chrono::system_clock::time_point(
        std::chrono::duration_cast<std::chrono::system_clock::duration>(
            Ticks(UtcNow().ticks - DateTime::kUnixEpochTicks)));
}

void Clock::UseSystem() {
    ClockState& s = State();
    std::lock_guard lock(s.mutex);
    s.fixedLocal.reset();
}

bool Clock::IsFixed() {
    ClockState& s = State();
    std::lock_guard lock(s.mutex);
    return s.fixedLocal.has_value();
}

}  // namespace nebrix::platform
