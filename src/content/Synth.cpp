// Every clip is synthesized at start-up, so even a debug build needs these loops optimised or
// the game (and the test suite) waits seconds for its music.
#if defined(__GNUC__) && !defined(__clang__) && !defined(__OPTIMIZE__)
#pragma GCC optimize("O2")
#endif

#include "content/Synth.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace nebrix::content::synth {
namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr int kTableBits = 12;
constexpr int kTableSize = 1 << kTableBits;

// Few harmonics keep every wave free of aliasing up to the highest notes we play.
std::array<float, kTableSize + 1> BuildTable(Wave wave) {
    std::array<float, kTableSize + 1> table{};
    for (int i = 0; i <= kTableSize; ++i) {
        double x = 2.0 * kPi * i / kTableSize;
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
                for (int h = 1; h <= 7; h += 2)
                    v += ((h / 2) % 2 ? -1.0 : 1.0) * std::sin(h * x) / (h * h);
                v *= 0.8;
                break;
        }
        table[i] = static_cast<float>(v);
    }
    return table;
}

const std::array<float, kTableSize + 1>& Table(Wave wave) {
    static const std::array<std::array<float, kTableSize + 1>, 4> tables = {
        BuildTable(Wave::Sine), BuildTable(Wave::SoftSaw), BuildTable(Wave::SoftSquare),
        BuildTable(Wave::Triangle)};
    return tables[static_cast<int>(wave)];
}

inline float Lookup(const std::array<float, kTableSize + 1>& table, double phase) {
    double pos = std::clamp(phase, 0.0, 1.0) * kTableSize;
    int i = static_cast<int>(pos);
    float frac = static_cast<float>(pos - i);
    return table[i] + (table[i + 1] - table[i]) * frac;
}

void PanGains(double pan, float& gl, float& gr) {
    double angle = (std::clamp(pan, -1.0, 1.0) + 1.0) * kPi / 4.0;
    gl = static_cast<float>(std::cos(angle));
    gr = static_cast<float>(std::sin(angle));
}

struct FrameRange {
    std::size_t begin = 0, end = 0;
};

FrameRange Frames(const Bus& bus, double start, double length) {
    // Rounded up so that no frame lies before the sound starts.
    auto begin = static_cast<std::size_t>(std::ceil(std::max(0.0, start) * kRate));
    auto end = static_cast<std::size_t>(std::max(0.0, start + length) * kRate);
    return {std::min(begin, bus.Frames()), std::min(end, bus.Frames())};
}

}  // namespace

Bus::Bus(double seconds)
    : left(static_cast<std::size_t>(seconds * kRate), 0.0f),
      right(static_cast<std::size_t>(seconds * kRate), 0.0f) {}

uint32_t Rng::Next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return state_;
}

float Rng::Bipolar() {
    return static_cast<float>(Next() >> 8) / 8388608.0f - 1.0f;
}
double Rng::Uniform() {
    return static_cast<double>(Next() >> 8) / 16777216.0;
}
int Rng::Below(int n) {
    return n <= 1 ? 0 : static_cast<int>(Next() % static_cast<uint32_t>(n));
}

double MidiToHz(double midi) {
    return 440.0 * std::pow(2.0, (midi - 69.0) / 12.0);
}

double EnvelopeLength(const Envelope& env, double gate) {
    return gate + env.release;
}

namespace {

double Held(const Envelope& env, double u) {
    if (u < env.attack) return std::sin(0.5 * kPi * u / env.attack);
    double d = env.decay > 0 ? std::exp(-(u - env.attack) / env.decay) : 0.0;
    return env.sustain + (1.0 - env.sustain) * d;
}

// Steps an envelope one sample at a time; far cheaper than evaluating it afresh per sample.
class EnvelopeRun {
public:
    EnvelopeRun(const Envelope& env, double gate)
        : env_(env),
          gate_(gate),
          atGate_(Held(env, gate)),
          decayStep_(env.decay > 0 ? std::exp(-1.0 / (env.decay * kRate)) : 0.0) {}

    double Next(double t) {
        if (t < env_.attack)
            return Lookup(Table(Wave::Sine), 0.25 * std::max(0.0, t) / env_.attack);
        if (t < gate_) {
            double e = env_.sustain + (1.0 - env_.sustain) * decay_;
            decay_ *= decayStep_;
            return e;
        }
        if (env_.release <= 0) return 0.0;
        double x = (t - gate_) / env_.release;
        if (x >= 1.0) return 0.0;
        double k = 1.0 - x;
        return atGate_ * k * k * k;
    }

private:
    Envelope env_;
    double gate_, atGate_, decayStep_;
    double decay_ = 1.0;
};

}  // namespace

double EnvelopeAt(const Envelope& env, double t, double gate) {
    if (t < 0) return 0.0;
    if (t < gate) return Held(env, t);
    if (env.release <= 0) return 0.0;
    double x = (t - gate) / env.release;
    if (x >= 1.0) return 0.0;
    double k = 1.0 - x;
    return Held(env, gate) * k * k * k;
}

void AddTone(Bus& bus, const Tone& tone) {
    double length = EnvelopeLength(tone.env, tone.gate);
    FrameRange range = Frames(bus, tone.start, length);
    if (range.begin >= range.end) return;
    const auto& table = Table(tone.wave);
    const auto& sine = Table(Wave::Sine);
    float gl, gr;
    PanGains(tone.pan, gl, gr);
    int voices = std::max(1, tone.unison);
    float voiceGain = static_cast<float>(tone.gain / std::sqrt(static_cast<double>(voices)));
    double lpA = tone.lowpassHz > 0 ? 1.0 - std::exp(-2.0 * kPi * tone.lowpassHz / kRate) : 1.0;
    double glideStep =
        tone.freqEnd > 0 ? std::exp(std::log(tone.freqEnd / tone.freq) / (tone.gate * kRate)) : 1.0;
    // Fixed-point phases: the top bits index the table, the rest interpolate.
    constexpr double kPhaseScale = 4294967296.0;
    constexpr int kFracBits = 32 - kTableBits;
    constexpr float kFracScale = 1.0f / static_cast<float>(1u << kFracBits);
    uint32_t phase[8] = {};
    double ratio[8] = {};
    voices = std::min(voices, 8);
    for (int v = 0; v < voices; ++v) {
        double spread = voices == 1 ? 0.0 : (2.0 * v / (voices - 1) - 1.0) * tone.detuneCents;
        ratio[v] = std::pow(2.0, spread / 1200.0) / kRate * kPhaseScale;
        phase[v] = voices == 1 ? 0u : static_cast<uint32_t>(std::fmod(0.37 * v, 1.0) * kPhaseScale);
    }
    uint32_t step[8] = {};
    auto setSteps = [&](double hz) {
        for (int v = 0; v < voices; ++v) step[v] = static_cast<uint32_t>(hz * ratio[v]);
    };
    setSteps(tone.freq);
    double f = tone.freq, vibPhase = 0.0;
    const double vibDepth = tone.vibratoCents * std::log(2.0) / 1200.0;
    float lp1 = 0.0f, lp2 = 0.0f;
    const auto lpAf = static_cast<float>(lpA);
    const double dt = 1.0 / kRate;
    double t = static_cast<double>(range.begin) / kRate - tone.start;

    // One tight loop per envelope segment; the envelope itself is a callable stepped per sample.
    // State lives in locals inside the loop so that stores to the bus cannot alias it.
    float* __restrict outL = bus.left.data();
    float* __restrict outR = bus.right.data();
    const float* __restrict wave = table.data();
    auto run = [&]<bool kVarying, bool kFiltered>(std::size_t from, std::size_t to,
                                                  auto& envelope) {
        uint32_t ph[8], st[8];
        const int n = voices;
        for (int v = 0; v < n; ++v) {
            ph[v] = phase[v];
            st[v] = step[v];
        }
        float a1 = lp1, a2 = lp2;
        const float g = voiceGain, lgain = gl, rgain = gr, lpK = lpAf;
        double tt = t;
        for (std::size_t i = from; i < to; ++i, tt += dt) {
            if constexpr (kVarying) {
                double fNow = f;
                if (tt < tone.gate) f *= glideStep;
                if (tone.vibratoHz > 0) {
                    // Vibrato fades in so short notes stay in tune.
                    vibPhase += tone.vibratoHz * dt;
                    if (vibPhase >= 1.0) vibPhase -= 1.0;
                    fNow *= 1.0 + vibDepth * std::min(1.0, tt / 0.3) * Lookup(sine, vibPhase);
                }
                for (int v = 0; v < n; ++v) st[v] = static_cast<uint32_t>(fNow * ratio[v]);
            }
            float s = 0.0f;
            for (int v = 0; v < n; ++v) {
                uint32_t idx = ph[v] >> kFracBits;
                float frac = static_cast<float>(ph[v] & ((1u << kFracBits) - 1)) * kFracScale;
                s += wave[idx] + (wave[idx + 1] - wave[idx]) * frac;
                ph[v] += st[v];
            }
            if constexpr (kFiltered) {
                a1 += lpK * (s - a1);
                a2 += lpK * (a1 - a2);
                s = a2;
            }
            float out = s * envelope() * g;
            outL[i] += out * lgain;
            outR[i] += out * rgain;
        }
        for (int v = 0; v < n; ++v) phase[v] = ph[v];
        lp1 = a1;
        lp2 = a2;
        t = tt;
    };
    auto segment = [&](std::size_t from, std::size_t to, auto envelope) {
        if (from >= to) return;
        bool moving = glideStep != 1.0 || tone.vibratoHz > 0;
        bool filtered = tone.lowpassHz > 0;
        if (moving && filtered)
            run.template operator()<true, true>(from, to, envelope);
        else if (moving)
            run.template operator()<true, false>(from, to, envelope);
        else if (filtered)
            run.template operator()<false, true>(from, to, envelope);
        else
            run.template operator()<false, false>(from, to, envelope);
    };

    const Envelope& e = tone.env;
    auto frameAt = [&](double when) {
        auto frame = static_cast<std::ptrdiff_t>(std::ceil((tone.start + when) * kRate));
        return std::clamp<std::size_t>(static_cast<std::size_t>(std::max<std::ptrdiff_t>(frame, 0)),
                                       range.begin, range.end);
    };
    std::size_t attackEnd = frameAt(std::min(e.attack, tone.gate));
    std::size_t gateEnd = frameAt(tone.gate);
    const double attackStep = dt / e.attack;
    segment(range.begin, attackEnd, [pos = t / e.attack, attackStep, &sine]() mutable {
        float v = Lookup(sine, 0.25 * std::clamp(pos, 0.0, 1.0));
        pos += attackStep;
        return v;
    });
    const double decayStep = e.decay > 0 ? std::exp(-dt / e.decay) : 0.0;
    // t has moved past the attack by now, so the decay starts where it should.
    auto decayAt = [&] {
        return e.decay > 0 ? std::exp(-std::max(0.0, t - e.attack) / e.decay) : 0.0;
    };
    if (attackEnd < gateEnd) {
        auto sustain = static_cast<float>(e.sustain);
        segment(attackEnd, gateEnd,
                [d = static_cast<float>(decayAt()), k = static_cast<float>(decayStep),
                 sustain]() mutable {
                    float v = sustain + (1.0f - sustain) * d;
                    d *= k;
                    return v;
                });
    }
    if (e.release > 0) {
        const double atGate = Held(e, tone.gate);
        const double xStep = dt / e.release;
        segment(gateEnd, range.end, [x = (t - tone.gate) / e.release, xStep, atGate]() mutable {
            double k = std::max(0.0, 1.0 - x);
            x += xStep;
            return static_cast<float>(atGate * k * k * k);
        });
    }
}

void AddNoise(Bus& bus, const Noise& noise) {
    double length = EnvelopeLength(noise.env, noise.gate);
    FrameRange range = Frames(bus, noise.start, length);
    if (range.begin >= range.end) return;
    float gl, gr;
    PanGains(noise.pan, gl, gr);
    Rng rng(noise.seed);
    double damping = std::max(0.08, 2.0 * (1.0 - noise.resonance));
    double low = 0.0, band = 0.0, f = 0.0;
    double ratio = std::log(noise.toHz / noise.fromHz);
    EnvelopeRun env(noise.env, noise.gate);
    for (std::size_t i = range.begin; i < range.end; ++i) {
        double t = static_cast<double>(i) / kRate - noise.start;
        if ((i - range.begin) % 32 == 0) {
            double fc = noise.fromHz * std::exp(ratio * std::min(1.0, t / length));
            f = 2.0 * std::sin(kPi * std::min(fc, 7000.0) / kRate);
        }
        double in = rng.Bipolar();
        low += f * band;
        double high = in - low - damping * band;
        band += f * high;
        double s = noise.shape == Noise::Shape::Lowpass    ? low
                   : noise.shape == Noise::Shape::Highpass ? high
                                                           : band;
        float out = static_cast<float>(s * env.Next(t) * noise.gain);
        bus.left[i] += out * gl;
        bus.right[i] += out * gr;
    }
}

}  // namespace nebrix::content::synth
