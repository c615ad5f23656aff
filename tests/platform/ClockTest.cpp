/*
 * Checks the game clock in its two modes, fixed and system, and the zone offsets it uses to turn
 * local time into UTC. The clock is shared by the whole process, so the fixture returns it to
 * system time after each test. Each test also sets TZ itself, because the expected values depend
 * on the zone.
 */
#include "platform/Clock.h"

#include <chrono>

#include <gtest/gtest.h>

#include "platform/TestEnv.h"

namespace nebrix::platform {
namespace {

using test::ScopedEnv;

class ClockTest : public ::testing::Test {
protected:
    void TearDown() override { Clock::UseSystem(); }
};

// The text must be a valid ISO time, as the result is dereferenced without a check.
DateTime At(const char* iso) {
    return *DateTime::ParseIso(iso);
}

// India is 5:30 ahead of UTC, so 10:00 local reads as 04:30. The repeated Now() at the end shows
// that reading the clock does not move it.
TEST_F(ClockTest, FixedClockMovesOnlyWhenAdvanced) {
    ScopedEnv tz("TZ", test::kIndia);
    Clock::SetFixed(At("2026-12-23T10:00:00"));
    EXPECT_EQ(Clock::Now().ToIso(), "2026-12-23T10:00:00");
    EXPECT_EQ(Clock::UtcNow().ToIso(), "2026-12-23T04:30:00");
    Clock::Advance(90.5);
    EXPECT_EQ(Clock::Now().ToIso(), "2026-12-23T10:01:30.5000000");
    EXPECT_EQ(Clock::Now().ToIso(), "2026-12-23T10:01:30.5000000");
}

// The embedded backend and sign-in count on std::chrono: the same instant, to the tick's micros.
TEST_F(ClockTest, SystemNowIsTheGameClocksInstant) {
    ScopedEnv tz("TZ", test::kIndia);
    Clock::SetFixed(At("2026-12-23T10:00:00"));
    Clock::Advance(0.25);
    using namespace std::chrono;
    // 10:00 in India is 04:30 UTC, which is 1,798,000,200 seconds after 1970; the quarter second
    // adds 250,000 microseconds.
    EXPECT_EQ(duration_cast<microseconds>(Clock::SystemNow().time_since_epoch()).count(),
              1'798'000'200'250'000);
}

TEST_F(ClockTest, SystemClockFollowsTheRealTimeAndIgnoresAdvance) {
    ScopedEnv tz("TZ", test::kIndia);
    int64_t unixNow = std::chrono::duration_cast<std::chrono::seconds>(
                          std::chrono::system_clock::now().time_since_epoch())
                          .count();
    // The clock is not fixed here, so this hour must have no effect; if it had, the check within 5
    // seconds below would fail.
    Clock::Advance(3600);
    EXPECT_FALSE(Clock::IsFixed());
    EXPECT_NEAR(static_cast<double>(Clock::UtcNow().ToUnixSeconds()), unixNow, 5.0);
    EXPECT_NEAR(Clock::Now().SecondsSince(Clock::UtcNow()), 5.5 * 3600, 5.0);
}

// On 8 March New York jumps from 02:00 to 03:00, and on 1 November the hour from 01:00 runs twice.
TEST_F(ClockTest, OffsetFollowsTheZoneRuleAtEachMoment) {
    ScopedEnv tz("TZ", test::kNewYork);
    struct Case {
        const char* local;
        int64_t offset;
    } cases[] = {
        {"2026-01-15T12:00:00", -5 * 3600},
        {"2026-07-15T12:00:00", -4 * 3600},
        {"2026-03-08T01:59:59", -5 * 3600},  // just before the jump
        {"2026-03-08T02:30:00", -5 * 3600},  // skipped: the offset from before the jump
        {"2026-03-08T03:00:00", -4 * 3600},
        {"2026-11-01T01:30:00", -5 * 3600},  // repeated: the later, standard reading
        {"2026-11-01T02:00:00", -5 * 3600},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Clock::UtcOffsetSeconds(At(c.local)), c.offset) << c.local;
    // These two UTC moments both read 01:30 in local time, so only a lookup by UTC can tell the
    // first pass from the second.
    EXPECT_EQ(Clock::UtcOffsetAtUtc(At("2026-11-01T05:30:00")), -4 * 3600);
    EXPECT_EQ(Clock::UtcOffsetAtUtc(At("2026-11-01T06:30:00")), -5 * 3600);
}

}  // namespace
}  // namespace nebrix::platform
