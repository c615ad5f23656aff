#include "board/LoadLevel.h"

#include "platform/Random.h"

#include <gtest/gtest.h>

#include <set>

namespace nebrix {
namespace {

TEST(LayoutChoice, LevelsUpToTheLastLoadTheirOwnAndLaterOnesOneFromFiveTo98) {
    platform::Random::Seed(7);
    LoadLevel loader;
    EXPECT_EQ(loader.ChooseLayoutLevel(1), 1);
    EXPECT_EQ(loader.ChooseLayoutLevel(100), 100);
    std::set<int> seen;
    for (int i = 0; i < 4000; ++i) {
        int n = loader.ChooseLayoutLevel(101 + i % 50);
        ASSERT_GE(n, 5);
        ASSERT_LE(n, 98);
        seen.insert(n);
    }
    // Every layout of the range comes up, both ends included.
    EXPECT_EQ(seen.size(), 94u);
}

}  // namespace
}  // namespace nebrix
