/*
 * Checks the date type, which counts ticks of 100 nanoseconds from the start of year 1. Calendar
 * fields, ISO text and second arithmetic all go through that one count, so the tests convert in
 * both directions and compare with the C library or with known tick values. Input that names no
 * real moment must give an empty result.
 */
#include "platform/DateTime.h"

#include <ctime>

#include <gtest/gtest.h>

namespace nebrix::platform {
namespace {

// Ticks by a second route: the C library's day count from 1970 plus the known 1970 offset.
int64_t TicksViaTimegm(int y, int mo, int d, int h, int mi, int s) {
    // The tm structure counts years from 1900 and months from 0. timegm reads the fields as UTC
    // whatever TZ says, and gives a negative count before 1970, so the sum also holds for early
    // dates.
    std::tm tm{};
    tm.tm_year = y - 1900;
    tm.tm_mon = mo - 1;
    tm.tm_mday = d;
    tm.tm_hour = h;
    tm.tm_min = mi;
    tm.tm_sec = s;
    return DateTime::kUnixEpochTicks + static_cast<int64_t>(timegm(&tm)) * 10'000'000;
}

struct CivilCase {
    int y, mo, d, h, mi, s;
};

TEST(DateTimeTest, CivilFieldsMatchTheCLibraryAndRoundTrip) {
    // The rows take in a leap day in 2000, the day after 28 February in 1900, which had no leap
    // day, and both ends of the range, years 1 and 9999.
    const CivilCase cases[] = {
        {1970, 1, 1, 0, 0, 0},      {2026, 12, 23, 10, 0, 0}, {2000, 2, 29, 23, 59, 59},
        {1900, 3, 1, 12, 0, 0},     {2100, 2, 28, 6, 7, 8},   {1, 1, 1, 0, 0, 0},
        {9999, 12, 31, 23, 59, 59}, {1601, 1, 1, 0, 0, 0},
    };
    for (const auto& c : cases) {
        auto dt = DateTime::FromCivil(c.y, c.mo, c.d, c.h, c.mi, c.s);
        ASSERT_TRUE(dt) << c.y << "-" << c.mo << "-" << c.d;
        EXPECT_EQ(dt->ticks, TicksViaTimegm(c.y, c.mo, c.d, c.h, c.mi, c.s)) << c.y;
        auto f = dt->ToCivil();
        EXPECT_EQ(f.year, c.y);
        EXPECT_EQ(f.month, c.mo);
        EXPECT_EQ(f.day, c.d);
        EXPECT_EQ(f.hour, c.h);
        EXPECT_EQ(f.minute, c.mi);
        EXPECT_EQ(f.second, c.s);
    }
    EXPECT_EQ(DateTime::FromCivil(1, 1, 1)->ticks, 0);
    // This moment is 1,798,020,000 seconds after 1970; times ten million, plus the 1970 offset,
    // gives the number.
    EXPECT_EQ(DateTime::FromCivil(2026, 12, 23, 10)->ticks, 639336168000000000);
}

TEST(DateTimeTest, FromCivilRefusesImpossibleDates) {
    // Each row breaks one rule: 1900 is no leap year, April has 30 days, years run from 1 to 9999,
    // hours end at 23 and minutes at 59, and days start at 1.
    const CivilCase bad[] = {{2026, 2, 29, 0, 0, 0}, {1900, 2, 29, 0, 0, 0}, {2026, 13, 1, 0, 0, 0},
                             {2026, 4, 31, 0, 0, 0}, {0, 12, 31, 0, 0, 0},   {10000, 1, 1, 0, 0, 0},
                             {2026, 1, 1, 24, 0, 0}, {2026, 1, 1, 0, 60, 0}, {2026, 1, 0, 0, 0, 0}};
    for (const auto& c : bad)
        EXPECT_FALSE(DateTime::FromCivil(c.y, c.mo, c.d, c.h, c.mi, c.s)) << c.y << "-" << c.mo;
}

TEST(DateTimeTest, ParseIsoReadsTheFormAndRefusesJunk) {
    EXPECT_EQ(DateTime::ParseIso("2026-12-23T10:00:00")->ticks, 639336168000000000);
    EXPECT_EQ(DateTime::ParseIso("2026-12-23 10:00:00")->ticks, 639336168000000000);
    // The fraction counts by place: .5 is 5,000,000 ticks, and a 1 in the seventh digit is a
    // single tick.
    EXPECT_EQ(DateTime::ParseIso("2026-12-23T10:00:00.5")->ticks, 639336168005000000);
    EXPECT_EQ(DateTime::ParseIso("2026-12-23T10:00:00.0000001")->ticks, 639336168000000001);
    // The form is strict: no zone letter, no bare point, at most seven fraction digits, two-digit
    // months, and ASCII digits only, so neither a sign nor a full-width digit can stand in for
    // one.
    for (const char* junk :
         {"", "2026-12-23", "2026-12-23T10:00", "2026-12-23T10:00:00Z", "2026-12-23T10:00:00.",
          "2026-12-23T10:00:00.12345678", "2026-02-30T00:00:00", "2026-12-23T25:00:00",
          "+026-12-23T10:00:00", "2026-1-23T10:00:00", " 2026-12-23T10:00:00",
          "２０２６-12-23T10:00:00"}) {
        EXPECT_FALSE(DateTime::ParseIso(junk)) << junk;
    }
    // The length of 20 keeps the NUL after the 19 valid characters; a parser that stopped at the
    // NUL would accept this text.
    std::string withNul("2026-12-23T10:00:00\0", 20);
    EXPECT_FALSE(DateTime::ParseIso(withNul));
}

TEST(DateTimeTest, ToIsoRoundTripsThroughParseIso) {
    // A fraction is written with all seven digits, trailing zeros included, and left out when it
    // is zero.
    for (const char* text : {"2026-12-23T10:00:00", "0001-01-01T00:00:00", "9999-12-31T23:59:59",
                             "2024-02-29T12:34:56.0000700"}) {
        auto dt = DateTime::ParseIso(text);
        ASSERT_TRUE(dt) << text;
        EXPECT_EQ(dt->ToIso(), text);
    }
}

TEST(DateTimeTest, SecondsArithmetic) {
    DateTime a = *DateTime::ParseIso("2026-12-31T23:59:30");
    DateTime b = a.AddSeconds(45.5);
    // Thirty seconds reach midnight and the other 15.5 carry into the new year.
    EXPECT_EQ(b.ToIso(), "2027-01-01T00:00:15.5000000");
    EXPECT_DOUBLE_EQ(b.SecondsSince(a), 45.5);
    EXPECT_DOUBLE_EQ(a.SecondsSince(b), -45.5);
    EXPECT_EQ(a.AddSeconds(-2 * 86400.0).ToIso(), "2026-12-29T23:59:30");
    EXPECT_LT(a, b);
    // Nonsense durations saturate rather than wrap.
    EXPECT_GT(a.AddSeconds(1e300).ticks, a.ticks);
    EXPECT_LT(a.AddSeconds(-1e300).ticks, a.ticks);
}

}  // namespace
}  // namespace nebrix::platform
