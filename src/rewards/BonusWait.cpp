#include "rewards/BonusWait.h"

#include "platform/Clock.h"
#include "platform/Prefs.h"
#include "platform/StoredTime.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace nebrix {

using platform::Clock;
using platform::DateTime;
using platform::Prefs;
using platform::StoredTime;

double BonusWait::RemainingSeconds(DateTime last, int minutes) {
    return last.AddSeconds(minutes * 60.0).SecondsSince(Clock::Now());
}

bool BonusWait::Settle(DateTime& last, int minutes) {
    if (RemainingSeconds(last, minutes) <= minutes * 60.0) return false;
    last = Clock::Now();
    return true;
}

std::string BonusWait::CountdownText(double remainingSeconds) {
    const long long s = static_cast<long long>(std::floor(std::max(0.0, remainingSeconds)));
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02lld:%02lld", s / 60, s % 60);
    return buf;
}

std::optional<DateTime> BonusWait::Read(std::string_view key) {
    if (!Prefs::HasKey(key)) return std::nullopt;
    return StoredTime::FromText(Prefs::GetString(key));
}

DateTime BonusWait::ReadOrSeed(std::string_view key) {
    if (auto stored = Read(key)) return *stored;
    const DateTime seed = Clock::Now().AddSeconds(-24.0 * 3600.0);
    Store(key, seed);
    return seed;
}

void BonusWait::Store(std::string_view key, DateTime at) {
    Prefs::SetString(key, StoredTime::ToText(at));
}

}  // namespace nebrix
