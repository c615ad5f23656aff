/*
 * Checks how a number of seconds becomes clock text, through both the function that returns a new
 * string and the one that overwrites an existing string. One table drives both, so the two must
 * agree, and a last loop compares very large values with text built by snprintf.
 */
#include "platform/ClockText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace nebrix::platform {
namespace {

using F = ClockFace;

// The texts the HUD, the offers, the spin and quest countdowns and the statistics show.
TEST(ClockText, EachFaceReadsAsTheScreensShowIt) {
    struct Case {
        double seconds;
        ClockFace face;
        const char* prefix;
        const char* text;
    };
    // Fractions are cut, not rounded, so 599.99 reads 09:59, and negative or NaN input reads as
    // zero. The largest unit does not wrap: 3665 seconds are 61:05 and 93600 are 26 hours.
    // HoursWhenAny adds an hour without a leading zero only from 3600 on, so 3909 gives 1:05:09.
    const Case cases[] = {
        {0, F::MinutesSeconds, "", "00:00"},
        {9, F::MinutesSeconds, "", "00:09"},
        {75, F::MinutesSeconds, "", "01:15"},
        {600, F::MinutesSeconds, "", "10:00"},
        {3665, F::MinutesSeconds, "", "61:05"},
        {599.99, F::MinutesSeconds, "", "09:59"},
        {545, F::MinutesSeconds, "", "09:05"},
        {0.4, F::MinutesSeconds, "", "00:00"},
        {-3, F::MinutesSeconds, "", "00:00"},
        {NAN, F::MinutesSeconds, "", "00:00"},
        {10800, F::HoursMinutesSeconds, "RESET AFTER: ", "RESET AFTER: 03:00:00"},
        {3599.5, F::HoursMinutesSeconds, "RESET AFTER: ", "RESET AFTER: 00:59:59"},
        {86399, F::HoursMinutesSeconds, "Refresh in ", "Refresh in 23:59:59"},
        {93600, F::HoursMinutesSeconds, "Refresh in ", "Refresh in 26:00:00"},
        {-1, F::HoursMinutesSeconds, "Refresh in ", "Refresh in 00:00:00"},
        {309, F::HoursWhenAny, "", "05:09"},
        {3599, F::HoursWhenAny, "", "59:59"},
        {3909, F::HoursWhenAny, "", "1:05:09"},
        {36000, F::HoursWhenAny, "", "10:00:00"},
        {600, F::MinutesSeconds, "Receive After ", "Receive After 10:00"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ClockText(c.seconds, c.face, c.prefix), c.text) << c.seconds;
    // Written in place over an older, longer text, as a clock shown every second is.
    std::string shown = "stale text longer than any clock face";
    // The string is carried from row to row, so a short text also follows a longer one and nothing
    // of the old text may remain.
    for (const Case& c : cases) {
        WriteClockText(shown, c.seconds, c.face, c.prefix);
        EXPECT_EQ(shown, c.text) << c.seconds;
    }
    // The call leaves out face and prefix, so the defaults must give plain minutes and seconds.
    for (double s : {59.0, 3599.0, 359999.0, 2e9, 1e20}) {
        WriteClockText(shown, s);
        char want[48];
        // The cap of 1e15 seconds is part of the expected result, and 1e20 would not fit a long
        // long without it. That value therefore reads 16666666666666:40.
        const long long whole = static_cast<long long>(std::min(s, 1e15));
        std::snprintf(want, sizeof want, "%02lld:%02lld", whole / 60, whole % 60);
        EXPECT_EQ(shown, want) << s;
    }
}

}  // namespace
}  // namespace nebrix::platform
