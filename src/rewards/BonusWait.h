#pragma once

// The wait of a timed offer, measured on the wall clock from its last receipt. Shared by the
// offers and by the badges that watch the gold offer while its popup is closed.

#include "platform/DateTime.h"

#include <optional>
#include <string>
#include <string_view>

namespace nebrix {

class BonusWait {
public:
    // last + minutes - now, in seconds; receivable when not above zero.
    static double RemainingSeconds(platform::DateTime last, int minutes);
    // A clock set back before the last receipt would lock the offer for longer than its wait;
    // the wait then restarts from now (true when `last` was moved). Nothing is paid for it.
    static bool Settle(platform::DateTime& last, int minutes);
    // "MM:SS", each part two digits, whole seconds rounded down.
    static std::string CountdownText(double remainingSeconds);

    // The stored time under `key`; an absent or unreadable value is first stored as now minus one
    // day, so the offer is receivable at once (unreadable text would otherwise lock it for good).
    static platform::DateTime ReadOrSeed(std::string_view key);
    static std::optional<platform::DateTime> Read(std::string_view key);
    static void Store(std::string_view key, platform::DateTime at);
};

}  // namespace nebrix
