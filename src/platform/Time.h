// Game time. The engine sets these at the start of every frame (phase 1): deltaTime is the frame's
// unscaled duration times timeScale, and `time` is the scaled time since the engine started.
// Timed sequences and tweens run on scaled time, so a timeScale of 0 halts them.
#pragma once

#include <cmath>
#include <cstdint>

namespace nebrix::platform {

struct Time {
    static inline double time = 0;          // scaled seconds
    static inline double unscaledTime = 0;  // unscaled seconds
    static inline float deltaTime = 0;      // scaled frame duration
    static inline float unscaledDeltaTime = 0;
    static inline float timeScale = 1;
    static inline uint64_t frameCount = 0;

    // Deadlines are compared with this slack so that a sum of fixed steps lands on its frame.
    static constexpr double kEpsilon = 1e-6;
    // The one frame step of every fixed-step loop (window, headless, tests): a double, so a run
    // of steps sums to the same instants everywhere.
    static constexpr double kFrameStep = 1.0 / 60.0;
    // This frame's scaled duration at full precision (tweens advance by it).
    static inline double deltaTimeExact = 0;

    // Scaled seconds from now to the next whole multiple of `step` of `time` (a full step when
    // now is one). Decorations that need not move every frame change on this shared grid, so
    // theirs are the same frames and an idle window wakes as seldom as it can.
    static double UntilNextMultiple(double step) {
        if (step <= 0) return 0;
        double k = std::floor(time / step + kEpsilon) + 1;
        return k * step - time;
    }

    static void Reset() {
        time = unscaledTime = 0;
        deltaTime = unscaledDeltaTime = 0;
        deltaTimeExact = 0;
        timeScale = 1;
        frameCount = 0;
    }
};

}  // namespace nebrix::platform
