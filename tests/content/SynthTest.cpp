#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "content/Synth.h"

namespace nebrix::content::synth {
namespace {

float MaxAbs(const Bus& bus) {
    float peak = 0.0f;
    for (std::size_t i = 0; i < bus.Frames(); ++i)
        peak = std::max({peak, std::abs(bus.left[i]), std::abs(bus.right[i])});
    return peak;
}

// Notes start between frames all the time; the envelope must never be read before its start.
TEST(Synth, SoundsStartingBetweenFramesStayWithinTheirGain) {
    for (double start : {0.0, 0.3 / kRate, 10.7 / kRate, 0.01234567}) {
        SCOPED_TRACE(start);
        Bus toneBus(0.1);
        Tone tone;
        tone.start = start;
        tone.gate = 0.02;
        tone.gain = 0.5;
        tone.env = Envelope{0.0005, 0.01, 0.0, 0.01};
        AddTone(toneBus, tone);
        EXPECT_LE(MaxAbs(toneBus), 0.5f);
        EXPECT_GT(MaxAbs(toneBus), 0.1f);

        Bus noiseBus(0.1);
        Noise noise;
        noise.start = start;
        noise.gate = 0.005;
        noise.gain = 0.5;
        noise.env = Envelope{0.0005, 0.003, 0.0, 0.01};
        AddNoise(noiseBus, noise);
        EXPECT_LE(MaxAbs(noiseBus), 2.0f);
        EXPECT_TRUE(std::all_of(noiseBus.left.begin(), noiseBus.left.end(),
                                [](float v) { return std::isfinite(v); }));
    }
}

TEST(Synth, EnvelopeRisesHoldsAndReleasesToSilence) {
    Envelope env{0.1, 0.2, 0.5, 0.3};
    EXPECT_EQ(EnvelopeAt(env, -0.1, 1.0), 0.0);
    EXPECT_NEAR(EnvelopeAt(env, 0.1, 1.0), 1.0, 1e-6);
    EXPECT_NEAR(EnvelopeAt(env, 0.99, 1.0), 0.5, 0.01);
    EXPECT_LT(EnvelopeAt(env, 1.2, 1.0), EnvelopeAt(env, 1.0, 1.0));
    EXPECT_EQ(EnvelopeAt(env, 1.3, 1.0), 0.0);
    EXPECT_DOUBLE_EQ(EnvelopeLength(env, 1.0), 1.3);
}

TEST(Synth, FoldingTheTailKeepsItsEnergyAtTheStart) {
    Bus bus(2.0);
    bus.left[kRate + 5] = 1.0f;
    FoldTail(bus, 1.0);
    ASSERT_EQ(bus.Frames(), static_cast<std::size_t>(kRate));
    EXPECT_EQ(bus.left[5], 1.0f);
}

}  // namespace
}  // namespace nebrix::content::synth
