// Random: the one random engine of the game (xoshiro256**), the same on every machine.
//
// Contract:
// - Seed(n) makes every later draw repeat exactly for the same n. Without Seed the engine is
//   seeded from the time and the system's entropy on first use.
// - Range(int min, int max) is in [min, max), without bias; max <= min gives min.
// - Range(float min, float max) is in [min, max], both ends reachable (either order works).
// - Value() is in [0, 1], both ends reachable.
// Frame thread only: the draw order is what makes a seeded run repeat.
#pragma once

#include <cstdint>

namespace nebrix::platform {

class Random {
public:
    static void Seed(uint64_t seed);
    static int Range(int min, int max);
    static float Range(float min, float max);
    static float Value();
    // The raw 64-bit draw behind the others.
    static uint64_t Next();
    // A seed for a side stream (a simulated outside service) that follows the last Seed without
    // drawing from the game's own sequence.
    static uint64_t StreamSeed(uint64_t stream);
};

}  // namespace nebrix::platform
