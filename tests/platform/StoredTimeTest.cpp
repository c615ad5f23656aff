/*
 * Checks the conversion between a local time and its stored text, which is a decimal 64-bit number
 * holding UTC ticks plus a marker in the top bit. The tests set TZ through ScopedEnv, because the
 * same text reads differently in different zones and the same local time gives different text.
 * They cover known instants, a sweep over a year, the wrap below tick 0, text without the marker,
 * and text that must be refused.
 */
#include "platform/StoredTime.h"

#include <gtest/gtest.h>

#include "platform/TestEnv.h"

namespace nebrix::platform {
namespace {

using test::ScopedEnv;

constexpr int64_t kLocalMarker = INT64_MIN;  // bit 63

// Dereferences the parse result unchecked, so it is only for literals known to be valid ISO text.
DateTime At(const char* iso) {
    return *DateTime::ParseIso(iso);
}

struct KnownCase {
    const char* zone;
    const char* local;
    const char* utc;
};

// Each stored text is the UTC tick count with bit 63 set; the UTC side is worked out by hand
// from the zone's rule and checked through a second route in DateTimeTest.
TEST(StoredTimeTest, WritesUtcTicksWithTheLocalMarker) {
    const KnownCase cases[] = {
        {"UTC0", "2026-12-23T10:00:00", "2026-12-23T10:00:00"},
        {test::kNewYork, "2026-12-23T10:00:00", "2026-12-23T15:00:00"},  // EST, -5
        {test::kNewYork, "2026-07-01T12:00:00", "2026-07-01T16:00:00"},  // EDT, -4
        {test::kIndia, "2026-12-23T10:00:00", "2026-12-23T04:30:00"},    // +5:30
    };
    for (const auto& c : cases) {
        ScopedEnv tz("TZ", c.zone);
        int64_t utcTicks = At(c.utc).ticks;
        std::string text = StoredTime::ToText(At(c.local));
        EXPECT_EQ(text, std::to_string(utcTicks | kLocalMarker)) << c.zone << " " << c.local;
        // Bit 63 is the sign bit, so a marked value prints as a negative number.
        ASSERT_EQ(text.front(), '-');
        auto back = StoredTime::FromText(text);
        ASSERT_TRUE(back) << text;
        EXPECT_EQ(back->ToIso(), c.local) << c.zone;
    }
    ScopedEnv tz("TZ", "UTC0");
    // 639336168000000000 ticks plus INT64_MIN gives this number; tick 0 on the next line leaves
    // the bare marker.
    EXPECT_EQ(StoredTime::ToText(At("2026-12-23T10:00:00")), "-8584035868854775808");
    EXPECT_EQ(StoredTime::ToText(At("0001-01-01T00:00:00")), "-9223372036854775808");
}

TEST(StoredTimeTest, ReadsTextWrittenInAnotherZoneAsTheSameInstant) {
    std::string text;
    {
        ScopedEnv tz("TZ", test::kIndia);
        text = StoredTime::ToText(At("2026-12-23T10:00:00"));
    }
    ScopedEnv tz("TZ", test::kNewYork);
    // 10:00 at +5:30 is 04:30 UTC, and five hours less in New York is 23:30 the day before.
    EXPECT_EQ(StoredTime::FromText(text)->ToIso(), "2026-12-22T23:30:00");
}

TEST(StoredTimeTest, RoundTripsAcrossTheYearInTwoZones) {
    for (const char* zone : {test::kNewYork, test::kIndia}) {
        ScopedEnv tz("TZ", zone);
        DateTime t = At("2026-01-01T00:00:00");
        // Each step is one day, 1 h 1 min and 11.25 s, so the time of day drifts through the clock
        // and fractions of a second are covered too. 400 steps span about 417 days, past both
        // clock changes of 2026.
        for (int i = 0; i < 400; ++i, t = t.AddSeconds(86400.0 + 3671.25)) {
            // Skip the hour New York's clocks jump over: no instant has that local reading.
            auto c = t.ToCivil();
            // The hour repeated in November needs no skip: whichever instant is stored, it reads
            // back as the same local time.
            if (zone == test::kNewYork && c.month == 3 && c.hour == 2) continue;
            auto back = StoredTime::FromText(StoredTime::ToText(t));
            ASSERT_TRUE(back);
            EXPECT_EQ(back->ticks, t.ticks) << zone << " " << t.ToIso();
        }
    }
}

TEST(StoredTimeTest, NearTheStartOfTimeWrapsAndComesBack) {
    // Local 00:30 on day one in +5:30 is UTC before tick 0: stored wrapped by 2^62.
    ScopedEnv tz("TZ", test::kIndia);
    DateTime early = At("0001-01-01T00:30:00");
    std::string text = StoredTime::ToText(early);
    int64_t bits = std::stoll(text);
    // 00:30 less 5:30 is five hours before tick 0. An hour is 36,000,000,000 ticks, so the low 62
    // bits hold 2^62 - 180,000,000,000.
    EXPECT_EQ(bits & ((int64_t{1} << 62) - 1), (int64_t{1} << 62) - 5 * 36'000'000'000LL);
    EXPECT_EQ(StoredTime::FromText(text)->ToIso(), "0001-01-01T00:30:00");
}

TEST(StoredTimeTest, UnmarkedTextIsThePlainTickCount) {
    EXPECT_EQ(StoredTime::FromText("639336168000000000")->ToIso(), "2026-12-23T10:00:00");
    // Surrounding white space and one leading plus are accepted, while a space between sign and
    // digits is refused below.
    EXPECT_EQ(StoredTime::FromText(" +639336168000000000\n")->ToIso(), "2026-12-23T10:00:00");
}

TEST(StoredTimeTest, RefusesJunk) {
    for (const char* junk :
         {"", " ", "-", "+", "abc", "12ab", "1.5", "0x10", "--1", "+-5", "1e9",
          "-9223372036854775809", "9223372036854775808", "99999999999999999999999",
          "3155378976000000000" /* past 9999-12-31 */, "- 5"}) {
        EXPECT_FALSE(StoredTime::FromText(junk)) << junk;
    }
    // The explicit length carries the view past the embedded NUL. The literal is split so that the
    // digits after \0 are not read as part of an octal escape.
    EXPECT_FALSE(
        StoredTime::FromText(std::string_view("-85840\0"
                                              "35868854775808",
                                              20)));
}

}  // namespace
}  // namespace nebrix::platform
