/*
 * Drives tweens through an Engine with simulated frames and checks when they finish, what they
 * write to their target and when they must stop writing. Tests create a tween on a GameObject,
 * move time on with Advance or Tick, and read the object's transform or the time noted by an
 * OnComplete callback. Several cases concern lifetime: a tween may be held by a caller or a
 * sequence after its target or its engine is gone, and must then neither complete nor touch the
 * object.
 */
#include "platform/Component.h"
#include "platform/Engine.h"
#include "platform/Time.h"
#include "platform/Tween.h"

#include <gtest/gtest.h>

using namespace nebrix::platform;

namespace {

class TweenTest : public ::testing::Test {
protected:
    Engine engine;
    // Declared after engine because members are built in order, and the object is created while
    // that engine exists.
    GameObject* obj = CreateObject("o");
};

TEST_F(TweenTest, CompletesOnTheFrameItsDurationHasPassedWithTheEndValue) {
    double doneAt = -1;
    Tweens::LocalMove(obj, {100, 50, 0}, 0.5f)->OnComplete([&] { doneAt = Time::time; });
    // This stops at about 0.483 s, one sixtieth of a second short of the duration, so the callback
    // must not have run yet.
    engine.Advance(29 / 60.0);
    EXPECT_LT(doneAt, 0);
    EXPECT_GT(obj->localPosition.x, 0);
    engine.Advance(0.1);
    // Advance went on to about 0.583 s, yet the callback saw 0.5, so completion falls on its own
    // frame and not at the end of the call.
    EXPECT_NEAR(doneAt, 0.5, 1e-6);
    EXPECT_EQ(obj->localPosition, (Vec3{100, 50, 0}));
}

TEST_F(TweenTest, EveryEaseStartsAtZeroAndEndsAtOne) {
    for (int e = 1; e <= 35; ++e) {
        EXPECT_FLOAT_EQ(EaseEvaluate(static_cast<Ease>(e), 0), 0) << e;
        EXPECT_FLOAT_EQ(EaseEvaluate(static_cast<Ease>(e), 1), 1) << e;
    }
    // Ties the loop's upper bound to the last ease it is meant to reach; if the numbering shifts,
    // this fails.
    EXPECT_EQ(static_cast<int>(Ease::InOutFlash), 35);
    EXPECT_NE(EaseEvaluate(Ease::InOutFlash, 0.3f), EaseEvaluate(Ease::InOutQuad, 0.3f));
}

TEST_F(TweenTest, SequenceRunsAppendsInOrderAndInsertsAtTheirTime) {
    auto s = Tweens::MakeSequence();
    double firstDone = -1, insertDone = -1, allDone = -1;
    s->Append(
        Tweens::LocalMove(obj, {10, 0, 0}, 0.2f)->OnComplete([&] { firstDone = Time::time; }));
    s->AppendInterval(0.1f);
    s->Append(Tweens::LocalMove(obj, {10, 20, 0}, 0.2f));
    // Inserting does not push the appended steps back. They run from 0 to 0.2 and, after the 0.1
    // gap, from 0.3 to 0.5, while this one runs from 0.05 to 0.15.
    s->Insert(0.05f, Tweens::ScaleX(obj, 0.1f, 0.1f)->OnComplete([&] { insertDone = Time::time; }));
    s->OnComplete([&] { allDone = Time::time; });
    engine.Advance(1.0);
    EXPECT_NEAR(firstDone, 0.2, 1e-6);
    EXPECT_NEAR(insertDone, 0.15, 1e-6);
    EXPECT_NEAR(allDone, 0.5, 1e-6);
    EXPECT_EQ(obj->localPosition, (Vec3{10, 20, 0}));
}

TEST_F(TweenTest, BeyondFullRotationTurnsThroughTheWholeDifference) {
    float maxSeen = 0;
    // 1080 degrees is three full turns and the same direction as 0, so a shortest-way turn would
    // hardly move. Values above 500 on the way prove that the angle is not folded while the tween
    // runs.
    Tweens::LocalRotate(obj, {0, 0, 1080}, 0.5f, RotateMode::BeyondFull)->SetEase(Ease::Linear);
    for (int i = 0; i < 20; ++i) {
        engine.Tick(Time::kFrameStep);
        maxSeen = std::max(maxSeen, obj->localEulerAngles.z);
    }
    EXPECT_GT(maxSeen, 500.f);
    engine.Advance(1.0);
    EXPECT_NEAR(obj->localEulerAngles.z, 0, 1e-3) << "stored angle is folded at the end";
}

TEST_F(TweenTest, FastRotationTakesTheShortWay) {
    obj->localEulerAngles.z = 350;
    // From 350 to 10 the short way is 20 degrees through 360. Halfway the angle is near 0 or 360,
    // where the long way would be near 180, so both sides of the wrap are accepted.
    Tweens::LocalRotate(obj, {0, 0, 10}, 0.2f)->SetEase(Ease::Linear);
    engine.Advance(0.1);
    float z = obj->localEulerAngles.z;
    EXPECT_TRUE(z > 350 || z < 10) << z;
}

TEST_F(TweenTest, KeepsRunningWhileHiddenAndDiesWithItsTarget) {
    bool completed = false;
    Tweens::LocalMove(obj, {10, 0, 0}, 0.2f)->OnComplete([&] { completed = true; });
    obj->SetActive(false);
    engine.Advance(0.3);
    EXPECT_TRUE(completed);
    GameObject* other = CreateObject("other");
    bool otherCompleted = false;
    Tweens::LocalMove(other, {10, 0, 0}, 0.2f)->OnComplete([&] { otherCompleted = true; });
    Destroy(other);
    engine.Advance(0.3);
    EXPECT_FALSE(otherCompleted);
}

TEST_F(TweenTest, AChildInASequenceDiesWithItsTargetAndTheSequenceGoesOn) {
    GameObject* doomed = CreateObject("doomed");
    bool childDone = false, allDone = false;
    auto s = Tweens::MakeSequence();
    s->Append(Tweens::LocalMove(doomed, {10, 0, 0}, 0.2f)->OnComplete([&] { childDone = true; }));
    s->Append(Tweens::LocalMove(obj, {0, 10, 0}, 0.2f));
    s->OnComplete([&] { allDone = true; });
    auto waiting = Tweens::LocalMove(doomed, {5, 0, 0}, 0.1f);
    // The one-second interval keeps waiting unstarted for the whole test, which advances only 0.6
    // s in all.
    Tweens::MakeSequence()->AppendInterval(1.f)->Append(waiting);
    engine.Advance(0.1);
    Destroy(doomed);
    engine.Advance(0.5);
    EXPECT_FALSE(childDone);
    EXPECT_TRUE(allDone);
    EXPECT_EQ(obj->localPosition, (Vec3{0, 10, 0}));
    // Not reached by its sequence yet, so still playing; its target's memory is gone.
    ASSERT_TRUE(waiting->IsActive());
    // Kill(true) asks for completion, which would write the end value to the destroyed object;
    // IsComplete staying false shows that it did not.
    waiting->Kill(true);
    EXPECT_FALSE(waiting->IsActive());
    EXPECT_FALSE(waiting->IsComplete());
}

TEST_F(TweenTest, JumpEndsAtTheTargetAndRisesOnTheWay) {
    float maxY = 0;
    Tweens::LocalJump(obj, {100, 0, 0}, 5, 1, 0.5f)->SetEase(Ease::Linear);
    // The jump starts and ends at y 0, so the rise can only be seen by sampling each frame.
    // Samples may miss the exact peak, hence the tolerance of 0.1.
    for (int i = 0; i < 40; ++i) {
        engine.Tick(Time::kFrameStep);
        maxY = std::max(maxY, obj->localPosition.y);
    }
    EXPECT_NEAR(maxY, 5, 0.1);
    EXPECT_EQ(obj->localPosition, (Vec3{100, 0, 0}));
}

// Makes a tween in the update phase, so before the tween pass of the same frame.
class TweenMaker : public Component {
    NEBRIX_CLASS(TweenMaker)
public:
    GameObject* target = nullptr;
    bool make = false;
    void Update() override {
        // The flag is cleared before the tween is made, so one request gives one tween, however
        // many frames follow.
        if (!make) return;
        make = false;
        Tweens::LocalMove(target, {60, 0, 0}, 1.f)->SetEase(Ease::Linear);
    }
};

TEST_F(TweenTest, TweensMadeDuringAFrameStartOnTheNextEvenWhenThePassSweeps) {
    constexpr double kFrame = 1 / 60.0;
    GameObject* late = CreateObject("late");
    GameObject* chained = CreateObject("chained");
    auto* maker = CreateObject("maker")->AddComponent<TweenMaker>();
    maker->target = late;
    engine.Tick(kFrame);
    // Ends in the next pass, which then sweeps; its completion makes another tween.
    Tweens::LocalMove(obj, {1, 0, 0}, static_cast<float>(kFrame))->OnComplete([&] {
        Tweens::LocalMove(chained, {60, 0, 0}, 1.f)->SetEase(Ease::Linear);
    });
    maker->make = true;
    engine.Tick(kFrame);
    EXPECT_EQ(obj->localPosition.x, 1);
    EXPECT_EQ(late->localPosition.x, 0) << "made before the pass of its frame";
    EXPECT_EQ(chained->localPosition.x, 0) << "made during the pass";
    engine.Tick(kFrame);
    // 60 units in one second is 1 unit per frame. A value of 1 means exactly one frame of
    // movement: the tween neither started early nor lost a frame to the sweep.
    EXPECT_NEAR(late->localPosition.x, 1, 1e-4);
    EXPECT_NEAR(chained->localPosition.x, 1, 1e-4);
}

TEST(TweenLifetime, ATweenKeptPastItsEngineWritesNothingWhenCompleted) {
    // Declared outside the inner scope so that the tween outlives both the engine and the object
    // it moves.
    TweenPtr kept;
    {
        Engine engine;
        kept = Tweens::LocalMove(CreateObject("o"), {10, 0, 0}, 1.f);
        engine.Advance(0.1);
    }
    kept->Kill(true);
    EXPECT_FALSE(kept->IsComplete());
}

}  // namespace
