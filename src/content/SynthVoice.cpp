/*
 * Renders one tone or noise a block at a time by adding samples into the caller's buffers. The
 * constructors turn seconds into frame limits and precompute gains and per-frame steps; Render
 * then carries oscillator, filter and envelope state from call to call, so where the blocks are
 * cut does not change the samples. For a tone, Render picks the envelope stage, Run picks the loop
 * variant and RunWith makes the sound. Render needs `base` to be no later than Next(), since
 * buffer offsets are unsigned differences from it.
 */
#include "content/SynthVoice.h"

#include <cmath>
#include <numbers>

namespace nebrix::content::synth {

using detail::kTableBits;
using detail::Lookup;
using detail::Table;

namespace {

constexpr double kDt = 1.0 / kRate;

// An exclusive end, rounded down where FirstFrame rounds up: a sound from 100.4 to 200.7 in frame
// units covers frames 101 to 199. A very short sound can therefore have no frames.
std::size_t LastFrame(double seconds, std::size_t frames) {
    return std::min(static_cast<std::size_t>(std::max(0.0, seconds) * kRate), frames);
}

}  // namespace

namespace detail {

std::size_t FirstFrame(double seconds) {
    return static_cast<std::size_t>(std::ceil(std::max(0.0, seconds) * kRate));
}

}  // namespace detail

// Uses the first quarter of a sine as a rising curve: halfway through, phase 0.125 reads table
// entry 512 of 4096, about 0.71.
float ToneVoice::Attack::Next() {
    float v = Lookup(*sine, 0.25 * std::clamp(pos, 0.0, 1.0));
    pos += step;
    return v;
}

float ToneVoice::Decay::Next() {
    float v = sustain + (1.0f - sustain) * d;
    d *= k;
    return v;
}

// A cubic fade from the level at the gate; halfway through, an eighth of it is left.
float ToneVoice::Release::Next() {
    double k = std::max(0.0, 1.0 - x);
    x += step;
    return static_cast<float>(atGate * k * k * k);
}

ToneVoice::ToneVoice(const Tone& tone, std::size_t frames) : tone_(tone) {
    double length = EnvelopeLength(tone.env, tone.gate);
    std::size_t begin = std::min(detail::FirstFrame(tone.start), frames);
    end_ = LastFrame(tone.start + length, frames);
    next_ = stop_ = begin;
    // An empty tone leaves with next_ equal to stop_, so Done() is true from the start.
    if (begin >= end_) return;
    detail::PanGains(tone.pan, gl_, gr_);
    voices_ = std::max(1, tone.unison);
    voiceGain_ = static_cast<float>(tone.gain / std::sqrt(static_cast<double>(voices_)));
    double lpA =
        tone.lowpassHz > 0 ? 1.0 - std::exp(-2.0 * std::numbers::pi * tone.lowpassHz / kRate) : 1.0;
    lpA_ = static_cast<float>(lpA);
    // The factor applied per frame so that the pitch arrives at freqEnd at the gate; exactly 1.0
    // marks a steady pitch for Run.
    glideStep_ =
        tone.freqEnd > 0 ? std::exp(std::log(tone.freqEnd / tone.freq) / (tone.gate * kRate)) : 1.0;
    // Fixed-point phases: the top bits index the table, the rest interpolate.
    constexpr double kPhaseScale = 4294967296.0;
    voices_ = std::min(voices_, 8);
    for (int v = 0; v < voices_; ++v) {
        // Three voices with a detune of 10 cents get -10, 0 and +10. A single voice is handled
        // apart because the formula would divide by zero.
        double spread = voices_ == 1 ? 0.0 : (2.0 * v / (voices_ - 1) - 1.0) * tone.detuneCents;
        ratio_[v] = std::pow(2.0, spread / 1200.0) / kRate * kPhaseScale;
        phase_[v] =
            voices_ == 1 ? 0u : static_cast<uint32_t>(std::fmod(0.37 * v, 1.0) * kPhaseScale);
        step_[v] = static_cast<uint32_t>(tone.freq * ratio_[v]);
    }
    f_ = tone.freq;
    vibDepth_ = tone.vibratoCents * std::log(2.0) / 1200.0;
    // Time since the tone's start at its first frame. A tone starting at -0.5 s begins on frame 0
    // with t_ at 0.5, so the envelope is entered at that point.
    t_ = static_cast<double>(begin) / kRate - tone.start;

    const Envelope& e = tone.env;
    // Clamping to begin and end_ keeps the stage limits in order even when either end of the mix
    // cuts the tone.
    auto frameAt = [&](double when) {
        auto frame = static_cast<std::ptrdiff_t>(std::ceil((tone.start + when) * kRate));
        return std::clamp<std::size_t>(static_cast<std::size_t>(std::max<std::ptrdiff_t>(frame, 0)),
                                       begin, end_);
    };
    attackEnd_ = frameAt(std::min(e.attack, tone.gate));
    gateEnd_ = frameAt(tone.gate);
    // Without a release the tone stops at the gate, so Render never reaches the division by
    // e.release.
    stop_ = e.release > 0 ? end_ : gateEnd_;
    attack_ = Attack{&Table(Wave::Sine), t_ / e.attack, kDt / e.attack};
}

void ToneVoice::Render(float* left, float* right, std::size_t base, std::size_t to) {
    to = std::min(to, stop_);
    const Envelope& e = tone_.env;
    while (next_ < to) {
        if (next_ < attackEnd_) {
            Run(left, right, base, std::min(to, attackEnd_), attack_);
        } else if (next_ < gateEnd_) {
            // Set up once per tone; afterwards decay_ steps itself, also across blocks.
            if (stage_ < 1) {
                // The decay picks up where the attack left t_, as it does for a whole tone.
                double d = e.decay > 0 ? std::exp(-std::max(0.0, t_ - e.attack) / e.decay) : 0.0;
                double k = e.decay > 0 ? std::exp(-kDt / e.decay) : 0.0;
                decay_ = Decay{static_cast<float>(d), static_cast<float>(k),
                               static_cast<float>(e.sustain)};
                stage_ = 1;
            }
            Run(left, right, base, std::min(to, gateEnd_), decay_);
        } else {
            if (stage_ < 2) {
                release_ = Release{(t_ - tone_.gate) / e.release, kDt / e.release,
                                   detail::Held(e, tone_.gate)};
                stage_ = 2;
            }
            Run(left, right, base, to, release_);
        }
    }
}

template <class Env>
void ToneVoice::Run(float* left, float* right, std::size_t base, std::size_t to, Env& env) {
    bool moving = glideStep_ != 1.0 || tone_.vibratoHz > 0;
    bool filtered = tone_.lowpassHz > 0;
    float* l = left + (next_ - base);
    float* r = right + (next_ - base);
    if (moving && filtered)
        RunWith<true, true>(l, r, next_, to, env);
    else if (moving)
        RunWith<true, false>(l, r, next_, to, env);
    else if (filtered)
        RunWith<false, true>(l, r, next_, to, env);
    else
        RunWith<false, false>(l, r, next_, to, env);
    next_ = to;
}

// One tight loop per envelope stage. State lives in locals inside the loop so that stores to
// the output cannot alias it.
template <bool kVarying, bool kFiltered, class Env>
void ToneVoice::RunWith(float* __restrict outL, float* __restrict outR, std::size_t from,
                        std::size_t to, Env& env) {
    // The top 12 bits of a phase pick the table entry and the lower 20 blend it with the next one;
    // the table's extra last entry serves idx + 1 when idx is 4095.
    constexpr int kFracBits = 32 - kTableBits;
    constexpr float kFracScale = 1.0f / static_cast<float>(1u << kFracBits);
    const float* __restrict wave = Table(tone_.wave).data();
    const auto& sine = Table(Wave::Sine);
    uint32_t ph[8], st[8];
    const int n = voices_;
    for (int v = 0; v < n; ++v) {
        ph[v] = phase_[v];
        st[v] = step_[v];
    }
    Env envelope = env;
    float a1 = lp1_, a2 = lp2_;
    const float g = voiceGain_, lgain = gl_, rgain = gr_, lpK = lpA_;
    double tt = t_, f = f_, vibPhase = vibPhase_;
    const double gate = tone_.gate, vibHz = tone_.vibratoHz, glide = glideStep_;
    for (std::size_t i = 0, count = to - from; i < count; ++i, tt += kDt) {
        if constexpr (kVarying) {
            double fNow = f;
            // The glide ends at the gate, which leaves the release without further glide.
            if (tt < gate) f *= glide;
            if (vibHz > 0) {
                // Vibrato fades in so short notes stay in tune.
                vibPhase += vibHz * kDt;
                if (vibPhase >= 1.0) vibPhase -= 1.0;
                fNow *= 1.0 + vibDepth_ * std::min(1.0, tt / 0.3) * Lookup(sine, vibPhase);
            }
            for (int v = 0; v < n; ++v) st[v] = static_cast<uint32_t>(fNow * ratio_[v]);
        }
        float s = 0.0f;
        for (int v = 0; v < n; ++v) {
            uint32_t idx = ph[v] >> kFracBits;
            float frac = static_cast<float>(ph[v] & ((1u << kFracBits) - 1)) * kFracScale;
            s += wave[idx] + (wave[idx + 1] - wave[idx]) * frac;
            // Unsigned overflow is the wrap from the end of a cycle to its start.
            ph[v] += st[v];
        }
        if constexpr (kFiltered) {
            a1 += lpK * (s - a1);
            a2 += lpK * (a1 - a2);
            s = a2;
        }
        float out = s * envelope.Next() * g;
        outL[i] += out * lgain;
        outR[i] += out * rgain;
    }
    for (int v = 0; v < n; ++v) {
        phase_[v] = ph[v];
        step_[v] = st[v];
    }
    env = envelope;
    lp1_ = a1;
    lp2_ = a2;
    t_ = tt;
    f_ = f;
    vibPhase_ = vibPhase;
}

NoiseVoice::NoiseVoice(const Noise& noise, std::size_t frames) : noise_(noise), rng_(noise.seed) {
    length_ = EnvelopeLength(noise.env, noise.gate);
    begin_ = next_ = std::min(detail::FirstFrame(noise.start), frames);
    end_ = LastFrame(noise.start + length_, frames);
    detail::PanGains(noise.pan, gl_, gr_);
    // Resonance 0.5 gives 1.0, and resonance 1 gives the floor of 0.08, so some damping remains.
    damping_ = std::max(0.08, 2.0 * (1.0 - noise.resonance));
    ratio_ = std::log(noise.toHz / noise.fromHz);
    atGate_ = detail::Held(noise.env, noise.gate);
    decayStep_ = noise.env.decay > 0 ? std::exp(-1.0 / (noise.env.decay * kRate)) : 0.0;
}

void NoiseVoice::Render(float* left, float* right, std::size_t base, std::size_t to) {
    to = std::min(to, end_);
    const Envelope& env = noise_.env;
    const auto& sine = Table(Wave::Sine);
    for (std::size_t i = next_; i < to; ++i) {
        double t = static_cast<double>(i) / kRate - noise_.start;
        // Counted from begin_ and not from the block, so the cutoff changes on the same frames
        // however the mix is cut. The sweep is even in pitch: from 200 to 3200 Hz it passes 800
        // halfway.
        if ((i - begin_) % 32 == 0) {
            double fc = noise_.fromHz * std::exp(ratio_ * std::min(1.0, t / length_));
            f_ = 2.0 * std::sin(std::numbers::pi * std::min(fc, 7000.0) / kRate);
        }
        // One draw per frame, whatever the level. The order of the filter steps matters: low_ uses
        // the last frame's band_, while high uses the new low_.
        double in = rng_.Bipolar();
        low_ += f_ * band_;
        double high = in - low_ - damping_ * band_;
        band_ += f_ * high;
        double s = noise_.shape == Noise::Shape::Lowpass    ? low_
                   : noise_.shape == Noise::Shape::Highpass ? high
                                                            : band_;
        double level = 0.0;
        if (t < env.attack) {
            level = Lookup(sine, 0.25 * std::max(0.0, t) / env.attack);
        } else if (t < noise_.gate) {
            level = env.sustain + (1.0 - env.sustain) * decay_;
            decay_ *= decayStep_;
        } else if (env.release > 0) {
            double x = (t - noise_.gate) / env.release;
            double k = 1.0 - x;
            level = x >= 1.0 ? 0.0 : atGate_ * k * k * k;
        }
        float out = static_cast<float>(s * level * noise_.gain);
        left[i - base] += out * gl_;
        right[i - base] += out * gr_;
    }
    // Rounding can put end_ before begin_, and next_ must not move back then.
    next_ = std::max(next_, to);
}

}  // namespace nebrix::content::synth
