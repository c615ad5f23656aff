#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>

#include "content/Synth.h"

// One sounding tone or noise that can be played a block at a time: a long track is mixed in
// small blocks instead of whole-length buffers, and every sample comes out exactly as if the
// sound had been added to a bus in one go.
namespace nebrix::content::synth {

namespace detail {

inline constexpr int kTableBits = 12;
inline constexpr int kTableSize = 1 << kTableBits;
using WaveTable = std::array<float, kTableSize + 1>;

const WaveTable& Table(Wave wave);

inline float Lookup(const WaveTable& table, double phase) {
    double pos = std::clamp(phase, 0.0, 1.0) * kTableSize;
    int i = static_cast<int>(pos);
    float frac = static_cast<float>(pos - i);
    return table[i] + (table[i + 1] - table[i]) * frac;
}

void PanGains(double pan, float& gl, float& gr);
double Held(const Envelope& env, double u);
// First frame at or after `seconds`, so that no frame lies before a sound starts.
std::size_t FirstFrame(double seconds);

}  // namespace detail

class ToneVoice {
public:
    // `frames` is the length of the mix: nothing is played past it.
    ToneVoice(const Tone& tone, std::size_t frames);

    std::size_t Next() const { return next_; }
    bool Done() const { return next_ >= stop_; }
    // Adds the frames from Next() up to `to` (exclusive); `left`/`right` hold frame `base`.
    void Render(float* left, float* right, std::size_t base, std::size_t to);

private:
    struct Attack {
        const detail::WaveTable* sine;
        double pos, step;
        float Next();
    };
    struct Decay {
        float d, k, sustain;
        float Next();
    };
    struct Release {
        double x, step, atGate;
        float Next();
    };
    template <class Env>
    void Run(float* left, float* right, std::size_t from, std::size_t to, Env& env);
    template <bool kVarying, bool kFiltered, class Env>
    void RunWith(float* __restrict left, float* __restrict right, std::size_t from, std::size_t to,
                 Env& env);

    Tone tone_;
    std::size_t next_ = 0, attackEnd_ = 0, gateEnd_ = 0, end_ = 0, stop_ = 0;
    int voices_ = 1;
    uint32_t phase_[8] = {}, step_[8] = {};
    double ratio_[8] = {};
    float gl_ = 0, gr_ = 0, voiceGain_ = 0, lpA_ = 1, lp1_ = 0, lp2_ = 0;
    double glideStep_ = 1, f_ = 0, vibPhase_ = 0, vibDepth_ = 0, t_ = 0;
    Attack attack_{};
    Decay decay_{};
    Release release_{};
    int stage_ = 0;  // 0 attack, 1 decay, 2 release; later stages start from where t_ got to
};

class NoiseVoice {
public:
    NoiseVoice(const Noise& noise, std::size_t frames);

    std::size_t Next() const { return next_; }
    bool Done() const { return next_ >= end_; }
    void Render(float* left, float* right, std::size_t base, std::size_t to);

private:
    Noise noise_;
    std::size_t begin_ = 0, next_ = 0, end_ = 0;
    float gl_ = 0, gr_ = 0;
    Rng rng_;
    double damping_ = 0, low_ = 0, band_ = 0, f_ = 0, ratio_ = 0, length_ = 0;
    // The envelope, stepped per sample.
    double atGate_ = 0, decayStep_ = 0, decay_ = 1.0;
};

}  // namespace nebrix::content::synth
