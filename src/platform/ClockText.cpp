#include "platform/ClockText.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace nebrix::platform {

std::string ClockText(double seconds, ClockFace face, std::string_view prefix) {
    // NaN reads as zero too: max keeps its first argument when the comparison fails.
    const double whole = std::floor(std::max(0.0, seconds));
    const long long s = static_cast<long long>(std::min(whole, 1e15));
    const long long h = s / 3600, m = s / 60 % 60, sec = s % 60;
    char buf[48];
    if (face == ClockFace::HoursMinutesSeconds)
        std::snprintf(buf, sizeof buf, "%02lld:%02lld:%02lld", h, m, sec);
    else if (face == ClockFace::HoursWhenAny && h > 0)
        std::snprintf(buf, sizeof buf, "%lld:%02lld:%02lld", h, m, sec);
    else
        std::snprintf(buf, sizeof buf, "%02lld:%02lld", s / 60, sec);
    std::string out(prefix);
    out += buf;
    return out;
}

}  // namespace nebrix::platform
