/*
 * Does the arithmetic and the preference storage for waits that start at a stored instant.
 */
#include "rewards/BonusWait.h"

#include "platform/Clock.h"
#include "platform/Prefs.h"
#include "platform/StoredTime.h"

namespace nebrix {

using platform::Clock;
using platform::DateTime;
using platform::Prefs;
using platform::StoredTime;

double BonusWait::RemainingSeconds(DateTime last, double waitSeconds) {
    return last.AddSeconds(waitSeconds).SecondsSince(Clock::Now());
}

bool BonusWait::Settle(DateTime& last, double waitSeconds) {
    // With a 600 s wait, a receipt 60 s ahead leaves 660, so it moves to now and 600 remain;
    // exactly 600 is left alone.
    if (RemainingSeconds(last, waitSeconds) <= waitSeconds) return false;
    last = Clock::Now();
    return true;
}

std::optional<double> BonusWait::SettledRemaining(std::string_view key, double waitSeconds) {
    auto last = Read(key);
    if (!last) return std::nullopt;
    if (Settle(*last, waitSeconds)) Store(key, *last);
    return RemainingSeconds(*last, waitSeconds);
}

std::optional<DateTime> BonusWait::Read(std::string_view key) {
    if (!Prefs::HasKey(key)) return std::nullopt;
    return StoredTime::FromText(Prefs::GetString(key));
}

DateTime BonusWait::ReadOrSeed(std::string_view key) {
    if (auto stored = Read(key)) return *stored;
    // A day back makes waits of up to 24 hours count as over; a longer one would still be running.
    const DateTime seed = Clock::Now().AddSeconds(-24.0 * 3600.0);
    Store(key, seed);
    return seed;
}

void BonusWait::Store(std::string_view key, DateTime at) {
    Prefs::SetString(key, StoredTime::ToText(at));
}

}  // namespace nebrix
