// An idle Home, paced the way the window paces it: its decorations may keep it drawing, but
// only as often as they change, so a player's machine stays cool while nobody touches it.

#include "scenes/Scenes.h"
#include "scenes/Services.h"
#include "support/TestWorld.h"

#include "platform/DrawDigest.h"
#include "platform/FramePacer.h"
#include "platform/SceneManager.h"
#include "player/PlayerData.h"

#include <optional>

namespace nebrix::testing {
namespace {

class IdleHomeWorld : public TestWorld {};

TEST_F(IdleHomeWorld, AnIdleHomeWakesAndDrawsOnlyAsOftenAsItsDecorationsChange) {
    RegisterAllScenes();
    BuildPersistentServices();
    QuestsDrawnToday();
    PlayerData::Instance()->player.level = 57;
    platform::LoadScene("Home");
    Advance(2);  // arrived, popups settled
    // The window's loop on a virtual wall clock: sleep as the pacer says, tick what is due,
    // draw when the digest changes.
    double now = 100;
    platform::FramePacer pacer(now);
    platform::DrawDigest digest;
    std::optional<uint64_t> shown;
    int ticks = 0, drawn = 0;
    const double seconds = 10;
    for (double end = now + seconds; now < end;) {
        now += std::max(pacer.SleepFor(now, engine().TimeToNextFrame()), 1e-4);
        pacer.BeginTurn();
        bool ticked = false;
        while (auto step = pacer.NextStep(now, engine().TimeToNextFrame(), false)) {
            engine().Tick(*step);
            ticked = true;
            ++ticks;
        }
        if (!ticked) continue;
        engine().RenderTo(digest);
        if (!shown || *shown != digest.value()) ++drawn;
        shown = digest.value();
    }
    RecordProperty("ticks_per_second", std::to_string(ticks / seconds));
    // The shared grid of twenty a second and the timers that light the stars: well under the
    // sixty of a decoration that moves every frame.
    EXPECT_LE(ticks, 30 * seconds) << "wake-ups";
    EXPECT_LE(drawn, 30 * seconds) << "frames drawn";
    EXPECT_GT(drawn, 2 * seconds) << "the stars and moons still move";
}

}  // namespace
}  // namespace nebrix::testing
