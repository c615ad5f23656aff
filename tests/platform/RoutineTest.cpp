/*
 * Checks coroutine routines owned by components: when their waits end, how a parent awaits a
 * child, and what stops them. A routine runs at once up to its first wait, and after that only
 * while the engine is advanced. Most tests let the routines write Time::time into a stamps vector
 * and then compare the stamps with the expected deadlines. Hiding or destroying the owner ends its
 * routines for good, and the last fixture covers a routine that hides its own owner while it is
 * running.
 */
#include "platform/Engine.h"
#include "platform/Time.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <limits>
#include <vector>

using namespace nebrix::platform;

namespace {

class Runner : public Component {
    NEBRIX_CLASS(Runner)
public:
    std::vector<double> stamps;
    // Stamps at the start, after 0.3 s and after a further 0.2 s, so a full run leaves three
    // stamps and a stopped one shows how far it got.
    Routine Steps() {
        stamps.push_back(Time::time);
        co_await Wait(0.3f);
        stamps.push_back(Time::time);
        co_await Wait(0.2f);
        stamps.push_back(Time::time);
    }
    Routine Child() {
        co_await Wait(0.5f);
        stamps.push_back(Time::time);
    }
    Routine Parent() {
        co_await Child();
        stamps.push_back(Time::time);
        co_await NextFrame();
        stamps.push_back(Time::time);
    }
    bool flag = false;
    Routine Gate() {
        // The lambda reads the member through this each time it is called, so a later change of
        // flag is seen.
        co_await WaitUntil([this] { return flag; });
        stamps.push_back(Time::time);
    }
};

class RoutineTest : public ::testing::Test {
protected:
    // Members are initialised in the order they are declared, so the engine must stay above
    // runner, whose initialiser creates an object and a component.
    Engine engine;
    Runner* runner = CreateObject("r")->AddComponent<Runner>();
};

TEST_F(RoutineTest, WaitsResumeOnTheFrameTheirDeadlineIsReached) {
    runner->StartRoutine(runner->Steps());
    ASSERT_EQ(runner->stamps.size(), 1u) << "starting runs up to the first wait";
    engine.Advance(1.0);
    ASSERT_EQ(runner->stamps.size(), 3u);
    EXPECT_NEAR(runner->stamps[1], 0.3, 1e-6);
    // The second wait counts from the moment the first one ended: 0.3 + 0.2 = 0.5.
    EXPECT_NEAR(runner->stamps[2], 0.5, 1e-6);
}

TEST_F(RoutineTest, AwaitedChildRunsToItsEndBeforeTheParentGoesOn) {
    runner->StartRoutine(runner->Parent());
    engine.Advance(1.0);
    ASSERT_EQ(runner->stamps.size(), 3u);
    EXPECT_NEAR(runner->stamps[0], 0.5, 1e-6);
    // The parent goes on in the same frame in which the child ends, so both stamps are 0.5. Only
    // NextFrame adds a frame of 1/60 s.
    EXPECT_NEAR(runner->stamps[1], 0.5, 1e-6);
    EXPECT_NEAR(runner->stamps[2], 0.5 + 1 / 60.0, 1e-6);
    EXPECT_EQ(runner->RunningRoutines(), 0u);
}

TEST_F(RoutineTest, HidingStopsRoutinesForGoodAndShowingDoesNotResume) {
    runner->StartRoutine(runner->Steps());
    runner->StartRoutine(runner->Parent());
    // Stops short of both first deadlines, 0.3 for Steps and 0.5 for the child, so the one stamp
    // counted below is the one Steps made when it started.
    engine.Advance(0.1);
    runner->gameObject()->SetActive(false);
    EXPECT_EQ(runner->RunningRoutines(), 0u);
    runner->gameObject()->SetActive(true);
    engine.Advance(1.0);
    EXPECT_EQ(runner->stamps.size(), 1u);
}

TEST_F(RoutineTest, HidingAParentStopsRoutinesOfComponentsBelow) {
    GameObject* root = CreateObject("root");
    runner->gameObject()->SetParent(root);
    runner->StartRoutine(runner->Steps());
    // No frame runs between hiding and showing, so the routines must be stopped by the hiding
    // itself and not by a later frame that finds the object hidden.
    root->SetActive(false);
    root->SetActive(true);
    engine.Advance(1.0);
    EXPECT_EQ(runner->stamps.size(), 1u);
}

TEST_F(RoutineTest, WaitsUseScaledTimeSoATimeScaleOfZeroHalts) {
    runner->StartRoutine(runner->Steps());
    Time::timeScale = 0;
    // At a scale of 0 game time stands still, so two seconds of advancing bring no deadline
    // nearer. Afterwards 0.5 s is just enough for both waits.
    engine.Advance(2.0);
    EXPECT_EQ(runner->stamps.size(), 1u);
    Time::timeScale = 1;
    engine.Advance(0.5);
    EXPECT_EQ(runner->stamps.size(), 3u);
}

TEST_F(RoutineTest, WaitUntilResumesOnTheFirstFrameThePredicateHolds) {
    runner->StartRoutine(runner->Gate());
    engine.Advance(0.5);
    EXPECT_TRUE(runner->stamps.empty());
    runner->flag = true;
    engine.Tick(Time::kFrameStep);
    EXPECT_EQ(runner->stamps.size(), 1u);
}

// An owner whose routines all wait is passed over until the earliest is due: a routine started
// on it meanwhile (by another owner's step, or between frames) brings that forward, and routines
// stopped no longer count.
class Waiter : public Component {
    NEBRIX_CLASS(Waiter)
public:
    std::vector<double>* stamps = nullptr;
    // The parameters are taken by value, so the coroutine frame keeps its own copies. A reference
    // to the caller's temporary std::function would dangle after the first wait.
    Routine After(float seconds, std::function<void()> then = {}) {
        co_await Wait(seconds);
        stamps->push_back(Time::time);
        if (then) then();
    }
};

TEST_F(RoutineTest, SteppingByTheNextEventLandsOnEveryDeadline) {
    std::vector<double> stamps;
    auto* a = CreateObject("a")->AddComponent<Waiter>();
    auto* b = CreateObject("b")->AddComponent<Waiter>();
    auto* stopped = CreateObject("stopped")->AddComponent<Waiter>();
    for (Waiter* w : {a, b, stopped}) w->stamps = &stamps;
    engine.Tick(0);  // their Start, which the next event would wait for
    a->StartRoutine(a->After(1.0f));
    // b's step starts a shorter wait on a, which was waiting longer.
    b->StartRoutine(b->After(0.25f, [&] { a->StartRoutine(a->After(0.1f)); }));
    stopped->StartRoutine(stopped->After(0.05f));
    stopped->StopAllRoutines();
    // What remains is 1.0 on a and 0.25 on b; the 0.05 of the stopped routine must not be
    // reported.
    EXPECT_EQ(engine.TimeToNextEvent(), 0.25) << "a stopped routine's wait is gone";
    // Started outside the frame on an owner that waits: due before the others.
    b->StartRoutine(b->After(0.2f));
    while (Time::time < 1.5) {
        double next = engine.TimeToNextEvent();
        // A result of 0 or less would not move time on, so a normal frame step is used instead.
        // The cap of 1.0 handles infinity, which is returned once nothing waits, and lets the loop
        // reach 1.5.
        engine.Tick(next <= 0 ? Time::kFrameStep : std::min(next, 1.0));
    }
    // 0.35 comes from b's callback at 0.25, which starts a wait of 0.1 on a while a's own wait
    // until 1.0 is still pending.
    const std::vector<double> want = {0.2, 0.25, 0.35, 1.0};
    ASSERT_EQ(stamps.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) EXPECT_NEAR(stamps[i], want[i], 1e-6) << i;
    EXPECT_EQ(engine.TimeToNextEvent(), std::numeric_limits<double>::infinity());
}

TEST_F(RoutineTest, DestroyingTheOwnerMidWaitLeavesNothingRunning) {
    runner->StartRoutine(runner->Parent());
    // The parent is suspended on its child here, so the frames of both have to go with the owner.
    Destroy(runner->gameObject());
    engine.Advance(1.0);  // ASan would report a stepped dead frame
    SUCCEED();
}

}  // namespace

namespace {

class SelfHider : public Component {
    NEBRIX_CLASS(SelfHider)
public:
    int after = 0;
    Routine HideSelf() {
        co_await Wait(0.1f);
        gameObject()->SetActive(false);
        ++after;  // the step runs to its next suspension
        co_await Wait(0.1f);
        ++after;
    }
    Routine HideAtOnce() {
        // Hides the owner while StartRoutine is still running the first step, before the routine
        // has reached any wait.
        gameObject()->SetActive(false);
        co_await NextFrame();
        ++after;
    }
};

class RoutineSelfStopTest : public ::testing::Test {
protected:
    Engine engine;
    SelfHider* hider = CreateObject("h")->AddComponent<SelfHider>();
};

TEST_F(RoutineSelfStopTest, ARoutineThatHidesItsOwnObjectStopsAtItsNextWait) {
    hider->StartRoutine(hider->HideSelf());
    engine.Advance(1.0);
    // Only the first increment happens: the step that hides the object finishes, but the wait
    // after it is never resumed.
    EXPECT_EQ(hider->after, 1);
    EXPECT_EQ(hider->RunningRoutines(), 0u);
}

TEST_F(RoutineSelfStopTest, HidingWhileStartingLeavesNothingToResume) {
    hider->StartRoutine(hider->HideAtOnce());
    // Shown again before any frame runs, so a routine that was still held would resume and raise
    // after to 1.
    hider->gameObject()->SetActive(true);
    engine.Advance(0.5);
    EXPECT_EQ(hider->after, 0);
    EXPECT_EQ(hider->RunningRoutines(), 0u);
}

}  // namespace
