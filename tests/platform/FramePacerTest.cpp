#include "platform/FramePacer.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <vector>

using namespace nebrix::platform;

namespace {

constexpr double kStep = Time::kFrameStep;
constexpr double kNever = std::numeric_limits<double>::infinity();

// Every step one turn at `now` hands out, the engine's next frame held at `next`.
std::vector<double> Turn(FramePacer& p, double now, double next, bool input = false) {
    std::vector<double> steps;
    p.BeginTurn();
    while (auto s = p.NextStep(now, next, input)) steps.push_back(*s);
    return steps;
}

TEST(FramePacerTest, AtRestItSleepsToTheDeadlineAndStepsExactlyOntoIt) {
    FramePacer p(10.0);
    EXPECT_DOUBLE_EQ(p.SleepFor(10.0, 1.0), 1.0);
    EXPECT_TRUE(Turn(p, 10.4, 1.0).empty()) << "woken early with nothing to do";
    EXPECT_DOUBLE_EQ(p.SleepFor(10.4, 1.0), 0.6);
    // Woken late: the step still ends on the deadline, the lateness is left for the next turn.
    std::vector<double> steps = Turn(p, 11.03, 1.0);
    ASSERT_EQ(steps.size(), 1u);
    EXPECT_DOUBLE_EQ(steps[0], 1.0);
    EXPECT_DOUBLE_EQ(p.ticked(), 11.0);
}

TEST(FramePacerTest, InputAtRestIsTickedAtOnceByTheTimeSoFar) {
    FramePacer p(0.0);
    std::vector<double> steps = Turn(p, 0.25, 1.0, true);
    ASSERT_EQ(steps.size(), 1u);
    EXPECT_DOUBLE_EQ(steps[0], 0.25);
    EXPECT_DOUBLE_EQ(p.SleepFor(0.25, 1.0), 1.0);
}

TEST(FramePacerTest, WhileSomethingMovesItTicksFixedStepsAndDropsWhatItCannotCatchUp) {
    FramePacer p(0.0, 4);
    EXPECT_TRUE(Turn(p, kStep / 2, 0).empty());
    EXPECT_NEAR(p.SleepFor(kStep / 2, 0), kStep / 2, 1e-12);
    EXPECT_EQ(Turn(p, 2.5 * kStep, 0), (std::vector<double>{kStep, kStep}));
    // A stall of a second: four steps, the rest of the time is lost rather than raced through.
    std::vector<double> steps = Turn(p, 1.0 + 2.5 * kStep, 0);
    EXPECT_EQ(steps, std::vector<double>(4, kStep));
    EXPECT_LT(1.0 + 2.5 * kStep - p.ticked(), kStep);
    EXPECT_TRUE(Turn(p, 1.0 + 2.5 * kStep, 0).empty());
}

TEST(FramePacerTest, HurriedLoadFramesRunAheadAndTheClockWaitsForTheWallToCatchUp) {
    FramePacer p(0.0);
    for (int i = 0; i < 3; ++i) EXPECT_DOUBLE_EQ(p.Hurry(), kStep);
    // A millisecond of wall time later the game is three frames ahead: nothing is due.
    EXPECT_TRUE(Turn(p, 0.001, 0).empty());
    EXPECT_NEAR(p.SleepFor(0.001, 0), 4 * kStep - 0.001, 1e-12);
    EXPECT_EQ(Turn(p, 4 * kStep, 0), (std::vector<double>{kStep}));
}

TEST(FramePacerTest, NothingScheduledSleepsUntilInput) {
    FramePacer p(0.0);
    EXPECT_EQ(p.SleepFor(0.0, kNever), kNever);
    EXPECT_TRUE(Turn(p, 30.0, kNever).empty());
    std::vector<double> steps = Turn(p, 30.0, kNever, true);
    ASSERT_EQ(steps.size(), 1u);
    EXPECT_DOUBLE_EQ(steps[0], 30.0);
}

}  // namespace
