/*
 * Splits a count of seconds into hours, minutes and seconds, builds their digits in a stack buffer
 * and puts them behind the prefix in the caller's string, or in a new one through ClockText.
 */
#include "platform/ClockText.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace nebrix::platform {

namespace {

// At least two digits, as "%02lld" pads.
char* TwoDigits(char* p, char* end, long long v) {
    if (v < 10) *p++ = '0';
    return std::to_chars(p, end, v).ptr;
}

}  // namespace

void WriteClockText(std::string& out, double seconds, ClockFace face, std::string_view prefix) {
    // NaN reads as zero too: max keeps its first argument when the comparison fails.
    const double whole = std::floor(std::max(0.0, seconds));
    // The cap keeps an infinite or huge count within what long long can hold.
    const long long s = static_cast<long long>(std::min(whole, 1e15));
    const long long h = s / 3600, m = s / 60 % 60, sec = s % 60;
    char buf[48];
    char* const end = buf + sizeof buf;
    char* p = buf;
    if (face == ClockFace::HoursMinutesSeconds) {
        p = TwoDigits(p, end, h);
        *p++ = ':';
        p = TwoDigits(p, end, m);
    } else if (face == ClockFace::HoursWhenAny && h > 0) {
        p = std::to_chars(p, end, h).ptr;
        *p++ = ':';
        p = TwoDigits(p, end, m);
    } else {
        // Divides s rather than using m, so that hours stay in the minutes: 3665 gives "61:05".
        p = TwoDigits(p, end, s / 60);
    }
    *p++ = ':';
    p = TwoDigits(p, end, sec);
    out.assign(prefix);
    out.append(buf, p);
}

std::string ClockText(double seconds, ClockFace face, std::string_view prefix) {
    std::string out;
    WriteClockText(out, seconds, face, prefix);
    return out;
}

}  // namespace nebrix::platform
