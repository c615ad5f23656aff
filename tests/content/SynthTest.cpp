#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "content/Synth.h"
#include "content/SynthScore.h"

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

// Sounds that cross block edges in every stage, start between frames and out of order, glide,
// wobble, are filtered or get cut off by the end of the mix.
Score Fixture() {
    Score score;
    Tone pad;
    pad.start = 0.013;
    pad.gate = 0.2;
    pad.freq = 220;
    pad.wave = Wave::SoftSaw;
    pad.unison = 2;
    pad.detuneCents = 7;
    pad.lowpassHz = 1200;
    pad.env = Envelope{0.05, 0.1, 0.6, 0.1};
    score.Add(pad);
    Tone lead = pad;
    lead.start = 0.0371;
    lead.wave = Wave::Triangle;
    lead.vibratoHz = 5;
    lead.vibratoCents = 12;
    score.Add(lead);
    Tone kick;
    kick.start = 0.002;  // written after sounds that start later
    kick.gate = 0.1;
    kick.freq = 140;
    kick.freqEnd = 42;
    kick.env = Envelope{0.002, 0.05, 0.0, 0.0};
    score.Add(kick);
    Noise hat;
    hat.start = 0.05;
    hat.gate = 0.04;
    hat.shape = Noise::Shape::Highpass;
    hat.env = Envelope{0.001, 0.02, 0.0, 0.02};
    score.Add(hat);
    Tone cut = pad;
    cut.start = 0.25;
    cut.pan = 0.7;
    score.Add(cut);
    return score;
}

void AddBus(Bus& to, const Bus& from) {
    for (std::size_t i = 0; i < to.Frames(); ++i) {
        to.left[i] += from.left[i];
        to.right[i] += from.right[i];
    }
}

TEST(Synth, ScoresPlayedInBlocksSoundExactlyLikeSoundsMixedAtOnce) {
    Score score = Fixture();
    Bus whole(0.3);
    for (const auto& sound : score.Sounds())
        std::visit([&](const auto& s) { whole.Add(s); }, sound);
    for (std::size_t block : {1, 37, 1000, 4096}) {
        SCOPED_TRACE(block);
        Bus blocks(0.3);
        ScorePlayer player(score, blocks.Frames());
        for (std::size_t at = 0; at < blocks.Frames(); at += block)
            player.Play(blocks.left.data() + at, blocks.right.data() + at, at + block);
        EXPECT_EQ(blocks.left, whole.left);
        EXPECT_EQ(blocks.right, whole.right);
    }
}

// The music's path: layers mixed block by block on their threads, echo and reverb streamed
// behind them, against each layer in its own bus and the effects over the whole mix.
TEST(Synth, LayersMixedInBlocksWithStreamedEffectsMatchTheWholeMix) {
    constexpr int kLayers = 4;
    auto write = [](int layer, Sink& sink) {
        for (int i = 0; i < 12; ++i) {
            Tone tone;
            tone.start = 0.11 * i + 0.013 * layer;
            tone.gate = 0.3 + 0.2 * layer;
            tone.freq = 110.0 * (layer + 1) + 7 * i;
            tone.gain = 0.2;
            tone.pan = 0.3 * layer - 0.5;
            tone.lowpassHz = layer % 2 ? 900 : 0;
            tone.env = Envelope{0.01, 0.2, 0.5, 0.3};
            sink.Add(tone);
        }
    };
    Bus expected(2.0);  // longer than the blocks a layer may run ahead
    for (int layer = 0; layer < kLayers; ++layer) {
        Bus part(2.0);
        write(layer, part);
        AddBus(expected, part);
    }
    Echo(expected, 0.21, 0.3, 0.22, true);
    Reverb(expected, 0.5, 0.75, 0.45);

    Bus mix(2.0);
    EchoStream echo(0.21, 0.3, 0.22, true);
    ReverbStream reverb(0.5, 0.75, 0.45);
    MixLayers(mix, kLayers, write, [&](float* left, float* right, std::size_t count) {
        // Uneven pieces, so the effects carry their state across other edges than the mix's.
        for (std::size_t at = 0, step = 1; at < count; at += step, step = step * 3 + 1) {
            std::size_t n = std::min(step, count - at);
            echo.Process(left + at, right + at, n);
            reverb.Process(left + at, right + at, n);
        }
    });
    EXPECT_EQ(mix.left, expected.left);
    EXPECT_EQ(mix.right, expected.right);
}

}  // namespace
}  // namespace nebrix::content::synth
