#include "platform/sdl/FrameLoop.h"

#include "platform/DrawDigest.h"
#include "platform/FramePacer.h"
#include "platform/SceneManager.h"

#include <chrono>
#include <optional>

namespace nebrix::platform::sdl {
namespace {

double Now() {
    using Clock = std::chrono::steady_clock;
    return std::chrono::duration<double>(Clock::now().time_since_epoch()).count();
}

}  // namespace

void FrameLoop::Run(const std::function<bool()>& afterDraw) {
    engine_.SetRenderer(nullptr);
    // The first turn ticks at once: the first scene is built and drawn before any wait.
    FramePacer pacer(Now() - Time::kFrameStep);
    DrawDigest digest;
    std::optional<uint64_t> shown;
    uint64_t eventsSeen = window_.eventCount();
    while (window_.PumpEvents(engine_)) {
        ++stats_.turns;
        audio_.Pump();
        pacer.BeginTurn();
        bool ticked = false;
        for (;;) {
            double now = Now();
            std::optional<double> step =
                pacer.NextStep(now, engine_.TimeToNextFrame(), engine_.HasPendingInput());
            if (!step) break;
            engine_.Tick(*step);
            ticked = true;
            ++stats_.ticks;
        }
        if (!ticked && engine_.scenes().Advancing()) {
            // A load runs a step a frame: its frames go as fast as they draw, so the next scene
            // comes as soon as it is built, not a frame interval per step later.
            engine_.Tick(pacer.Hurry());
            ticked = true;
            ++stats_.ticks;
        }
        if (ticked) audio_.Pump();
        bool damaged = window_.TakeDamage();
        bool events = window_.eventCount() != eventsSeen;
        eventsSeen = window_.eventCount();
        if (ticked || events || damaged) {
            ++stats_.digests;
            engine_.RenderTo(digest);
            if (damaged || !shown || *shown != digest.value()) {
                shown = digest.value();
                if (damaged) renderer_.Invalidate();
                engine_.RenderTo(renderer_);
                ++stats_.drawn;
                if (afterDraw && afterDraw()) return;
            }
        }
        if (!engine_.scenes().Advancing())
            window_.WaitForEvent(pacer.SleepFor(Now(), engine_.TimeToNextFrame()));
    }
}

}  // namespace nebrix::platform::sdl
