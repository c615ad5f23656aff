#include "platform/FramePacer.h"

#include <algorithm>
#include <cmath>

namespace nebrix::platform {

double FramePacer::SleepFor(double now, double timeToNextFrame) const {
    double until = timeToNextFrame <= 0 ? Time::kFrameStep : timeToNextFrame;
    return std::max(0.0, ticked_ + until - now);
}

std::optional<double> FramePacer::NextStep(double now, double timeToNextFrame, bool input) {
    double behind = now - ticked_;
    if (behind <= 0) return std::nullopt;
    if (timeToNextFrame <= 0) {
        if (behind + Time::kEpsilon < Time::kFrameStep) return std::nullopt;
        if (stepsThisTurn_ >= maxCatchUp_) {
            // Too far behind to catch up: the rest is lost, not raced through.
            ticked_ = now - std::fmod(behind, Time::kFrameStep);
            return std::nullopt;
        }
        ++stepsThisTurn_;
        ticked_ += Time::kFrameStep;
        return Time::kFrameStep;
    }
    if (behind + Time::kEpsilon >= timeToNextFrame) {
        // A deadline came (or went while the loop slept): step exactly onto it.
        if (stepsThisTurn_ >= maxCatchUp_) {
            ticked_ = now;
            return std::nullopt;
        }
        ++stepsThisTurn_;
        ticked_ += timeToNextFrame;
        return timeToNextFrame;
    }
    if (!input || stepsThisTurn_ > 0) return std::nullopt;
    ++stepsThisTurn_;
    ticked_ = now;
    return behind;
}

}  // namespace nebrix::platform
