/*
 * Produces random numbers from one process-wide xoshiro256** engine. Seed or, failing that, the
 * first draw fills its four state words; Value and both Range methods then build on Next, so the
 * order of calls decides what each caller gets. Nothing locks the engine, so calls must not
 * overlap across threads.
 */
#include "platform/Random.h"

#include <chrono>
#include <random>

namespace nebrix::platform {
namespace {

struct Engine {
    uint64_t s[4] = {};
    bool seeded = false;
    uint64_t seed = 0;
};

Engine& E() {
    static Engine engine;
    return engine;
}

uint64_t SplitMix(uint64_t& x) {
    uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

uint64_t Rotl(uint64_t x, int k) {
    return (x << k) | (x >> (64 - k));
}

void SeedEngine(Engine& e, uint64_t seed) {
    uint64_t x = seed;
    // Expanding through SplitMix gives four mixed words even for seed 0; an all-zero state would
    // only ever yield zeros.
    for (auto& word : e.s) word = SplitMix(x);
    e.seeded = true;
    e.seed = seed;
}

// A draw in [0, 2^24 - 1], the precision of a float's mantissa.
constexpr uint64_t kUnitSteps = (uint64_t{1} << 24) - 1;

}  // namespace

void Random::Seed(uint64_t seed) {
    SeedEngine(E(), seed);
}

uint64_t Random::StreamSeed(uint64_t stream) {
    Engine& e = E();
    if (!e.seeded) Next();
    // Built from the stored seed, not the moving state, so earlier draws do not affect it. The
    // multiplier is odd, so under one seed different streams get different results.
    uint64_t x = e.seed ^ (stream * 0xD1B54A32D192ED03ull);
    return SplitMix(x);
}

uint64_t Random::Next() {
    Engine& e = E();
    if (!e.seeded) {
        std::random_device device;
        uint64_t seed =
            (static_cast<uint64_t>(device()) << 32) ^ device() ^
            static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
        SeedEngine(e, seed);
    }
    uint64_t* s = e.s;
    const uint64_t result = Rotl(s[1] * 5, 7) * 9;
    const uint64_t t = s[1] << 17;
    s[2] ^= s[0];
    s[3] ^= s[1];
    s[1] ^= s[2];
    s[0] ^= s[3];
    s[2] ^= t;
    s[3] = Rotl(s[3], 45);
    return result;
}

int Random::Range(int min, int max) {
    if (max <= min) return min;
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - min);
    // Lemire's multiply-and-reject: unbiased, and one draw in almost every case.
    __uint128_t m = static_cast<__uint128_t>(Next()) * span;
    uint64_t low = static_cast<uint64_t>(m);
    if (low < span) {
        // For Range(1, 7) span is 6 and threshold is 2^64 mod 6, which is 4: products whose low
        // half is 0 to 3 are redrawn, and the high half, 0 to 5, is added to 1.
        const uint64_t threshold = (0 - span) % span;
        while (low < threshold) {
            m = static_cast<__uint128_t>(Next()) * span;
            low = static_cast<uint64_t>(m);
        }
    }
    return static_cast<int>(static_cast<int64_t>(min) + static_cast<int64_t>(m >> 64));
}

float Random::Value() {
    // The top 24 bits run from 0 to 16777215, so both 0 and 1 can come out.
    return static_cast<float>(static_cast<double>(Next() >> 40) / static_cast<double>(kUnitSteps));
}

float Random::Range(float min, float max) {
    const double unit = static_cast<double>(Next() >> 40) / static_cast<double>(kUnitSteps);
    // Subtracting in double keeps the span finite even between the widest float limits.
    const double v = static_cast<double>(min) + (static_cast<double>(max) - min) * unit;
    return static_cast<float>(v);
}

}  // namespace nebrix::platform
