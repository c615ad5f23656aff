/*
 * Provides the shared maths of the synthesized sounds: wave tables, panning, envelopes, repeatable
 * random numbers and note pitches. A Bus mixes in a tone or noise at once, by building a voice for
 * it and rendering over the bus's whole length in one call.
 */
#include "content/Synth.h"

#include "content/SynthVoice.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace nebrix::content::synth {
namespace {

using detail::kTableSize;
using detail::WaveTable;

// Few harmonics keep every wave free of aliasing up to the highest notes we play.
WaveTable BuildTable(Wave wave) {
    WaveTable table{};
    // The end is inclusive, so the last entry closes the cycle at the value it began with, up to
    // rounding.
    for (int i = 0; i <= kTableSize; ++i) {
        double x = 2.0 * std::numbers::pi * i / kTableSize;
        double v = 0.0;
        switch (wave) {
            case Wave::Sine:
                v = std::sin(x);
                break;
            case Wave::SoftSaw:
                for (int h = 1; h <= 8; ++h) v += std::sin(h * x) / h * (1.0 - 0.06 * h);
                v *= 0.6;
                break;
            case Wave::SoftSquare:
                for (int h = 1; h <= 9; h += 2) v += std::sin(h * x) / h;
                v *= 0.8;
                break;
            case Wave::Triangle:
                // Odd harmonics with alternating signs: h / 2 is 0, 1, 2, 3 for h = 1, 3, 5, 7, so
                // the third and seventh are subtracted.
                for (int h = 1; h <= 7; h += 2)
                    v += ((h / 2) % 2 ? -1.0 : 1.0) * std::sin(h * x) / (h * h);
                v *= 0.8;
                break;
        }
        table[i] = static_cast<float>(v);
    }
    return table;
}

}  // namespace

namespace detail {

const WaveTable& Table(Wave wave) {
    // The entries must follow the order of the Wave enum, whose value is the index.
    static const std::array<WaveTable, 4> tables = {
        BuildTable(Wave::Sine), BuildTable(Wave::SoftSaw), BuildTable(Wave::SoftSquare),
        BuildTable(Wave::Triangle)};
    return tables[static_cast<int>(wave)];
}

void PanGains(double pan, float& gl, float& gr) {
    // Maps pan to a quarter circle, so the squared gains add up to 1 and loudness holds steady
    // across the field; the centre gives about 0.707 on each side.
    double angle = (std::clamp(pan, -1.0, 1.0) + 1.0) * std::numbers::pi / 4.0;
    gl = static_cast<float>(std::cos(angle));
    gr = static_cast<float>(std::sin(angle));
}

double Held(const Envelope& env, double u) {
    // The level rises along a quarter sine. With zero attack this branch is not taken for u >= 0,
    // so nothing divides by zero.
    if (u < env.attack) return std::sin(0.5 * std::numbers::pi * u / env.attack);
    double d = env.decay > 0 ? std::exp(-(u - env.attack) / env.decay) : 0.0;
    return env.sustain + (1.0 - env.sustain) * d;
}

}  // namespace detail

Bus::Bus(double seconds)
    : left(static_cast<std::size_t>(seconds * kRate), 0.0f),
      right(static_cast<std::size_t>(seconds * kRate), 0.0f) {}

void Bus::Add(const Tone& tone) {
    AddTone(*this, tone);
}

void Bus::Add(const Noise& noise) {
    AddNoise(*this, noise);
}

uint32_t Rng::Next() {
    // A zero state would stay zero for good, which is why the constructor replaces a zero seed.
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return state_;
}

float Rng::Bipolar() {
    // Keeps the top 24 bits, which a float can represent exactly; the result runs from -1 to just
    // under 1.
    return static_cast<float>(Next() >> 8) / 8388608.0f - 1.0f;
}
double Rng::Uniform() {
    return static_cast<double>(Next() >> 8) / 16777216.0;
}
int Rng::Below(int n) {
    return n <= 1 ? 0 : static_cast<int>(Next() % static_cast<uint32_t>(n));
}

double MidiToHz(double midi) {
    // Twelve steps double the frequency: note 69 gives 440 Hz and note 81 gives 880 Hz.
    return 440.0 * std::pow(2.0, (midi - 69.0) / 12.0);
}

double EnvelopeLength(const Envelope& env, double gate) {
    return gate + env.release;
}

double EnvelopeAt(const Envelope& env, double t, double gate) {
    if (t < 0) return 0.0;
    if (t < gate) return detail::Held(env, t);
    if (env.release <= 0) return 0.0;
    double x = (t - gate) / env.release;
    if (x >= 1.0) return 0.0;
    double k = 1.0 - x;
    // The release starts from the level reached at the gate's end, even in mid-attack, so there is
    // no jump. Halfway through, the cube leaves an eighth of it.
    return detail::Held(env, gate) * k * k * k;
}

void AddTone(Bus& bus, const Tone& tone) {
    ToneVoice voice(tone, bus.Frames());
    voice.Render(bus.left.data(), bus.right.data(), 0, bus.Frames());
}

void AddNoise(Bus& bus, const Noise& noise) {
    NoiseVoice voice(noise, bus.Frames());
    voice.Render(bus.left.data(), bus.right.data(), 0, bus.Frames());
}

}  // namespace nebrix::content::synth
