/*
 * Checks two things that tell a program when drawing can be skipped: a digest of what a frame
 * draws, and the engine's forecast of when it next needs a frame. The digest test renders a card
 * and a label, changes one property and compares values. The timing tests move the clock by hand
 * with Tick and Advance, then read TimeToNextFrame.
 */
#include "platform/DrawDigest.h"
#include "platform/Engine.h"
#include "platform/Image.h"
#include "platform/Text.h"
#include "platform/Tween.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace nebrix::platform;

namespace {

class DrawDigestTest : public ::testing::Test {
protected:
    DrawDigestTest() {
        card->size = {120, 170};
        card->AddComponent<Image>()->sprite = "card_back";
        label->size = {300, 60};
        text = label->AddComponent<Text>();
        text->text = "00:01";
    }
    uint64_t Digest() {
        // A new digest for each render, so the value covers one frame and nothing drawn earlier.
        DrawDigest d;
        engine.RenderTo(d);
        return d.value();
    }
    // Must stay above the objects: members are initialised in this order, and CreateObject is
    // given no engine but works on the current one.
    Engine engine;
    GameObject* card = CreateObject("card");
    GameObject* label = CreateObject("label");
    Text* text = nullptr;
};

TEST_F(DrawDigestTest, ChangesExactlyWhenTheFrameWouldLookDifferent) {
    const uint64_t base = Digest();
    // Two renders of an unchanged scene must agree, or the differences below would prove nothing.
    EXPECT_EQ(Digest(), base);

    struct Case {
        const char* what;
        std::function<void()> change, undo;
        bool differs;
    };
    // Undo restores this copy, because adding to a float and subtracting again need not give back
    // the exact start value.
    Vec3 at = card->localPosition;
    Case cases[] = {
        {"the clock text", [&] { text->text = "00:02"; }, [&] { text->text = "00:01"; }, true},
        {"a move by a canvas unit", [&] { card->localPosition.x += 1; },
         [&] { card->localPosition = at; }, true},
        {"float jitter far below a pixel", [&] { card->localPosition.x += 1e-4f; },
         [&] { card->localPosition = at; }, false},
        {"a hidden card", [&] { card->SetActive(false); }, [&] { card->SetActive(true); }, true},
        {"another sprite", [&] { card->GetComponent<Image>()->sprite = "card_face"; },
         [&] { card->GetComponent<Image>()->sprite = "card_back"; }, true},
        {"a fade by one step of 8 bits",
         [&] { card->GetComponent<Image>()->color.a = 254 / 255.f; },
         [&] { card->GetComponent<Image>()->color.a = 1; }, true},
    };
    for (const Case& c : cases) {
        c.change();
        EXPECT_EQ(Digest() != base, c.differs) << c.what;
        c.undo();
        // Returning to the base value shows that the digest depends on the present scene and not
        // on its history, and gives the next case the same start.
        EXPECT_EQ(Digest(), base) << c.what;
    }
}

TEST_F(DrawDigestTest, TheEngineAsksForFramesOnlyWhileSomethingMoves) {
    constexpr double kNever = std::numeric_limits<double>::infinity();
    EXPECT_EQ(engine.TimeToNextFrame(), 0) << "what was made starts on the next frame";
    engine.Tick(Time::kFrameStep);
    EXPECT_EQ(engine.TimeToNextFrame(), kNever);
    Tweens::LocalMove(card, {100, 0, 0}, 2.f)->SetDelay(0.5f);
    engine.Tick(Time::kFrameStep);
    // The simulator may jump to the tween's end; a window must draw from its delay on.
    EXPECT_GT(engine.TimeToNextEvent(), 2.0);
    // One tick of the 0.5 s delay has passed, so the rest of it is the wait for a frame. The end
    // lies at 0.5 + 2 s less that same tick, hence more than 2 s away.
    EXPECT_NEAR(engine.TimeToNextFrame(), 0.5 - Time::kFrameStep, 1e-6);
    engine.Advance(0.5);
    EXPECT_EQ(engine.TimeToNextFrame(), 0);
    engine.Advance(2.0);
    EXPECT_EQ(engine.TimeToNextFrame(), kNever);
}

TEST_F(DrawDigestTest, ATweenWithADrawStepAsksForFramesOnItsGridAndEndsOnTime) {
    // The 0.4 s tween spans 8 grid steps of 0.05 s. With one more frame for an end that falls off
    // the grid, that gives the limit of 9 below.
    constexpr double kStep = 1.0 / 20;
    engine.Tick(Time::kFrameStep);
    double doneAt = -1;
    Tweens::LocalMove(card, {100, 0, 0}, 0.4f)->SetDrawStep(kStep)->OnComplete([&] {
        doneAt = Time::time;
    });
    const double madeAt = Time::time;
    engine.Tick(Time::kFrameStep);
    int frames = 0;
    double lastX = card->localPosition.x;
    // The cap of 100 frames ends the loop if the tween never completes.
    while (doneAt < 0 && frames < 100) {
        double wait = engine.TimeToNextFrame();
        ASSERT_GT(wait, 0) << "a drawn-on-the-grid tween asked for every frame";
        EXPECT_LE(wait, kStep + 1e-9);
        engine.Tick(wait);
        ++frames;
        // Each frame lands on the grid or on the tween's end, and shows it further along.
        double phase = std::fmod(Time::time + 1e-9, kStep);
        // The 1e-9 added before fmod lifts a time that rounding left just under a grid line over
        // it; otherwise its phase would come out near 0.05 instead of near 0. The last frame may
        // miss the grid, and by then the callback has set doneAt.
        EXPECT_TRUE(phase < 1e-6 || doneAt >= 0) << Time::time;
        EXPECT_GT(card->localPosition.x, lastX);
        lastX = card->localPosition.x;
    }
    EXPECT_NEAR(doneAt, madeAt + 0.4, 1e-6);
    EXPECT_EQ(card->localPosition.x, 100);
    EXPECT_LE(frames, 9);
}

}  // namespace
