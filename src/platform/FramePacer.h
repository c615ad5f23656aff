// FramePacer: when a window that draws on demand ticks its engine, and by how much.
//
// The window feeds it the wall clock and the engine's TimeToNextFrame(); it answers how long the
// loop may sleep and which steps to tick. Game time follows the wall clock, but:
// - while something moves (next frame 0) it ticks fixed steps of Time::kFrameStep, at most
//   `maxCatchUp` a turn; wall time beyond that is dropped, so a stalled window never races;
// - at rest it ticks once, when the next deadline comes, by exactly the time to that deadline, so
//   a deadline is never stepped past; input (or a window event) ticks at once by the time so far.
// Pure arithmetic on the times it is given: tests drive it without a clock.
#pragma once

#include "platform/Time.h"

#include <optional>

namespace nebrix::platform {

class FramePacer {
public:
    explicit FramePacer(double now, int maxCatchUp = 4) : ticked_(now), maxCatchUp_(maxCatchUp) {}

    // Seconds the loop may wait for input before it must tick: 0 when a step is due.
    double SleepFor(double now, double timeToNextFrame) const;
    // The next step to tick at `now`, or none when nothing is due. Call again after each tick
    // with the engine's new TimeToNextFrame(), until it answers none. `input`: something arrived
    // that the engine should see now.
    std::optional<double> NextStep(double now, double timeToNextFrame, bool input);
    // Starts a new turn of NextStep calls (the catch-up limit counts per turn).
    void BeginTurn() { stepsThisTurn_ = 0; }
    // A step that does not wait for the wall clock, for frames nobody needs to see at their
    // pace (a scene loading behind its progress bar): the clock runs ahead, and the steps after
    // wait until the wall clock has caught up.
    double Hurry() {
        ticked_ += Time::kFrameStep;
        return Time::kFrameStep;
    }

    // The wall time the engine's clock has reached.
    double ticked() const { return ticked_; }

private:
    double ticked_;
    int maxCatchUp_;
    int stepsThisTurn_ = 0;
};

}  // namespace nebrix::platform
