// ClockText: a count of seconds as a clock face, for countdowns and play times.
//
// Contract:
// - Fractions round down to whole seconds; a negative count reads as zero.
// - MinutesSeconds: "MM:SS", minutes never roll into hours ("61:05").
// - HoursMinutesSeconds: "HH:MM:SS", hours never roll into days ("26:00:00").
// - HoursWhenAny: "H:MM:SS" from one hour up, hours without padding; "MM:SS" below.
// - The prefix goes in front as it stands ("Refresh in ").
// - WriteClockText writes the same text into `out`'s own storage, for a clock shown every second.
#pragma once

#include <string>
#include <string_view>

namespace nebrix::platform {

enum class ClockFace { MinutesSeconds, HoursMinutesSeconds, HoursWhenAny };

std::string ClockText(double seconds, ClockFace face = ClockFace::MinutesSeconds,
                      std::string_view prefix = {});
void WriteClockText(std::string& out, double seconds, ClockFace face = ClockFace::MinutesSeconds,
                    std::string_view prefix = {});

}  // namespace nebrix::platform
