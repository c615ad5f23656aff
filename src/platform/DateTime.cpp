/*
 * Converts between tick counts, calendar fields and ISO text. Text is read field by field, checked
 * by FromCivil and turned into a day number, then into ticks; ToCivil runs the same path
 * backwards, and ToIso prints its result. Both directions count years from March within 400-year
 * eras of 146097 days. Divisions round down, so ticks below zero or before 1970 still split into a
 * whole part and a non-negative rest.
 */
#include "platform/DateTime.h"

#include <cmath>
#include <cstdint>
#include <cstdio>

namespace nebrix::platform {
namespace {

// Days from 0001-01-01 in the proleptic Gregorian calendar (H. Hinnant's algorithm).
int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d) {
    // January and February belong to the year before, which puts the leap day at the very end of a
    // year.
    y -= m <= 2;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    // Day of the year with 1 March as 0. The 153/5 factor gives the uneven month lengths: April is
    // month 1, and (153 + 2) / 5 = 31 days precede it.
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // 719162 is the day number of 1970-01-01 counted from 0001-01-01.
    return era * 146097 + static_cast<int64_t>(doe) - 719468 + 719162;
}

// The inverse of DaysFromCivil; the two must keep the same March-based year and the same day
// offsets.
void CivilFromDays(int64_t days, int& year, int& month, int& day) {
    int64_t z = days - 719162 + 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    // Takes out the leap days before dividing by 365. Day 1460 of an era becomes 1459 / 365 = 3,
    // so it stays in year 3 as its day 365, a 29 February.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    year = static_cast<int>(static_cast<int64_t>(yoe) + era * 400 + (month <= 2));
}

bool IsLeap(int y) {
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

int DaysInMonth(int y, int m) {
    static const int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && IsLeap(y) ? 29 : kDays[m - 1];
}

// Reads exactly count digits; on failure pos and out stay as they were.
bool ReadDigits(std::string_view text, size_t& pos, int count, int& out) {
    if (pos + static_cast<size_t>(count) > text.size()) return false;
    int v = 0;
    for (int i = 0; i < count; ++i) {
        char c = text[pos + static_cast<size_t>(i)];
        if (c < '0' || c > '9') return false;
        v = v * 10 + (c - '0');
    }
    pos += static_cast<size_t>(count);
    out = v;
    return true;
}

bool Expect(std::string_view text, size_t& pos, char c) {
    if (pos >= text.size() || text[pos] != c) return false;
    ++pos;
    return true;
}

// Plain division rounds towards zero; this rounds down, so -1 second falls in day -1 rather than
// day 0.
int64_t FloorDiv(int64_t a, int64_t b) {
    int64_t q = a / b;
    return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

}  // namespace

std::optional<DateTime> DateTime::FromCivil(int year, int month, int day, int hour, int minute,
                                            int second) {
    if (year < 1 || year > 9999 || month < 1 || month > 12) return std::nullopt;
    // The month must be checked before this, since DaysInMonth uses it as an array index.
    if (day < 1 || day > DaysInMonth(year, month)) return std::nullopt;
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59)
        return std::nullopt;
    int64_t days = DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day));
    int64_t secs = days * 86400 + hour * 3600 + minute * 60 + second;
    return DateTime{secs * kTicksPerSecond};
}

std::optional<DateTime> DateTime::ParseIso(std::string_view text) {
    size_t pos = 0;
    int y, mo, d, h, mi, s;
    if (!ReadDigits(text, pos, 4, y) || !Expect(text, pos, '-') || !ReadDigits(text, pos, 2, mo) ||
        !Expect(text, pos, '-') || !ReadDigits(text, pos, 2, d))
        return std::nullopt;
    if (pos >= text.size() || (text[pos] != 'T' && text[pos] != ' ')) return std::nullopt;
    ++pos;
    if (!ReadDigits(text, pos, 2, h) || !Expect(text, pos, ':') || !ReadDigits(text, pos, 2, mi) ||
        !Expect(text, pos, ':') || !ReadDigits(text, pos, 2, s))
        return std::nullopt;
    int64_t fraction = 0;
    if (pos < text.size() && text[pos] == '.') {
        ++pos;
        int digits = 0;
        // An eighth digit is left unread, and the end-of-text check below then refuses the whole
        // text.
        while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9' && digits < 7) {
            fraction = fraction * 10 + (text[pos] - '0');
            ++pos;
            ++digits;
        }
        if (digits == 0) return std::nullopt;
        // Scales the digits to ticks: ".5" reads as 5 and becomes 5000000.
        for (int i = digits; i < 7; ++i) fraction *= 10;
    }
    if (pos != text.size()) return std::nullopt;
    auto base = FromCivil(y, mo, d, h, mi, s);
    if (!base) return std::nullopt;
    return DateTime{base->ticks + fraction};
}

DateTime::Civil DateTime::ToCivil() const {
    Civil c{};
    int64_t secs = FloorDiv(ticks, kTicksPerSecond);
    // Never negative because secs was rounded down: ticks of -1 give secs -1 and subTicks 9999999.
    c.subTicks = ticks - secs * kTicksPerSecond;
    int64_t days = FloorDiv(secs, 86400);
    int64_t rest = secs - days * 86400;
    CivilFromDays(days, c.year, c.month, c.day);
    c.hour = static_cast<int>(rest / 3600);
    c.minute = static_cast<int>(rest / 60 % 60);
    c.second = static_cast<int>(rest % 60);
    return c;
}

std::string DateTime::ToIso() const {
    Civil c = ToCivil();
    char buf[48];
    if (c.subTicks == 0) {
        std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d", c.year, c.month, c.day,
                      c.hour, c.minute, c.second);
    } else {
        std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d.%07lld", c.year, c.month,
                      c.day, c.hour, c.minute, c.second, static_cast<long long>(c.subTicks));
    }
    return buf;
}

int64_t DateTime::ToUnixSeconds() const {
    return FloorDiv(ticks - kUnixEpochTicks, kTicksPerSecond);
}

DateTime DateTime::AddSeconds(double seconds) const {
    double delta = seconds * kTicksPerSecond;
    // Out-of-range or NaN input must not overflow; saturate instead.
    if (!(delta > -9.2e18 && delta < 9.2e18)) delta = delta > 0 ? 9.2e18 : -9.2e18;
    int64_t out;
    // If the sum itself overflows, the result stops at the limit on the side delta points to.
    if (__builtin_add_overflow(ticks, static_cast<int64_t>(std::llround(delta)), &out))
        out = delta > 0 ? INT64_MAX : INT64_MIN;
    return DateTime{out};
}

}  // namespace nebrix::platform
