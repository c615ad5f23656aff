/*
 * Pins down the generator behind the static Random calls: the exact sequence for a seed, and the
 * bounds of its int and float ranges. The generator is shared state, so each test seeds it first,
 * which also makes the statistical checks repeatable.
 */
#include "platform/Random.h"

#include <array>
#include <vector>

#include <gtest/gtest.h>

namespace nebrix::platform {
namespace {

TEST(RandomTest, SameSeedRepeatsAndTheSequenceIsFixedAcrossMachines) {
    Random::Seed(12345);
    std::vector<uint64_t> first;
    for (int i = 0; i < 4; ++i) first.push_back(Random::Next());
    Random::Seed(12345);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(Random::Next(), first[static_cast<size_t>(i)]);
    Random::Seed(12346);
    EXPECT_NE(Random::Next(), first[0]);

    // xoshiro256** seeded through splitmix64: saved runs and replays depend on these.
    Random::Seed(0);
    EXPECT_EQ(Random::Next(), 0x99EC5F36CB75F2B4ull);
    EXPECT_EQ(Random::Next(), 0xBF6E1F784956452Aull);
}

TEST(RandomTest, IntRangeIsHalfOpenAndCoversEveryValue) {
    Random::Seed(7);
    std::array<int, 5> counts{};
    for (int i = 0; i < 50000; ++i) {
        int v = Random::Range(-2, 3);
        ASSERT_GE(v, -2);
        ASSERT_LT(v, 3);
        // Shifts -2..2 to the indexes 0..4.
        ++counts[static_cast<size_t>(v + 2)];
    }
    // 50,000 draws over five values give 10,000 each on average. The standard deviation is about
    // 89, so a margin of 500 only fails on a real bias.
    for (int c : counts) EXPECT_NEAR(c, 10000, 500);

    EXPECT_EQ(Random::Range(4, 4), 4);
    // An empty or reversed int range returns its first argument instead of failing.
    EXPECT_EQ(Random::Range(9, 2), 9);
    for (int i = 0; i < 1000; ++i) EXPECT_EQ(Random::Range(6, 7), 6);
    for (int i = 0; i < 1000; ++i) {
        // The width of this range, 2^32 - 1, does not fit in an int, so computing it in plain int
        // arithmetic would overflow.
        int v = Random::Range(INT32_MIN, INT32_MAX);
        ASSERT_LT(v, INT32_MAX);
    }
}

TEST(RandomTest, FloatRangeAndValueReachBothEnds) {
    // Seeds found by search whose first draw is the lowest or the highest step.
    Random::Seed(15115159);
    EXPECT_EQ(Random::Value(), 0.0f);
    Random::Seed(8280086);
    EXPECT_EQ(Random::Value(), 1.0f);
    Random::Seed(15115159);
    // The extreme draws 0 and 1 land on the bounds themselves: -1.5 + 1 * 4 = 2.5. Unlike the int
    // range, the float range includes its upper end.
    EXPECT_EQ(Random::Range(-1.5f, 2.5f), -1.5f);
    Random::Seed(8280086);
    EXPECT_EQ(Random::Range(-1.5f, 2.5f), 2.5f);

    Random::Seed(99);
    double sum = 0;
    for (int i = 0; i < 10000; ++i) sum += Random::Value();
    EXPECT_NEAR(sum / 10000, 0.5, 0.02);
    for (int i = 0; i < 10000; ++i) {
        float v = Random::Range(-1.5f, 2.5f);
        ASSERT_GE(v, -1.5f);
        ASSERT_LE(v, 2.5f);
        // Reversed float bounds still give values between the two, whereas a reversed int range
        // returns its first argument.
        float w = Random::Range(3.0f, 1.0f);
        ASSERT_GE(w, 1.0f);
        ASSERT_LE(w, 3.0f);
    }
    EXPECT_EQ(Random::Range(2.0f, 2.0f), 2.0f);
}

}  // namespace
}  // namespace nebrix::platform
