#pragma once

// A wait measured on the wall clock from a stored instant: the timed offers and their badges, the
// spin set, the quest list and the daily bonus all count their period this way.

#include "platform/DateTime.h"

#include <optional>
#include <string>
#include <string_view>

namespace nebrix {

class BonusWait {
public:
    // last + wait - now; over when not above zero.
    static double RemainingSeconds(platform::DateTime last, double waitSeconds);
    // A clock set back before `last` would lock the wait for longer than its length; the wait
    // then restarts from now (true when `last` was moved). Nothing is paid for it.
    static bool Settle(platform::DateTime& last, double waitSeconds);
    // What is left of the wait stored under `key`, settled first (a restart is stored); nullopt
    // when the key is absent or its text unreadable.
    static std::optional<double> SettledRemaining(std::string_view key, double waitSeconds);

    // The stored time under `key`; an absent or unreadable value is first stored as now minus one
    // day, so the offer is receivable at once (unreadable text would otherwise lock it for good).
    static platform::DateTime ReadOrSeed(std::string_view key);
    static std::optional<platform::DateTime> Read(std::string_view key);
    static void Store(std::string_view key, platform::DateTime at);
};

}  // namespace nebrix
