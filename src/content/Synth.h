#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// Building blocks for the synthesized sounds: a float stereo bus, band-limited oscillators,
// envelopes, noise, filters and a small reverb. Everything is deterministic.
namespace nebrix::content::synth {

inline constexpr int kRate = 44100;

struct Bus {
    std::vector<float> left, right;

    explicit Bus(double seconds);
    std::size_t Frames() const { return left.size(); }
};

enum class Wave { Sine, SoftSaw, SoftSquare, Triangle };

// Attack, exponential decay towards sustain while the gate is held, then a smooth release that
// reaches exactly zero after `release` seconds.
struct Envelope {
    double attack = 0.005;
    double decay = 0.2;  // time constant of the decay, seconds
    double sustain = 1.0;
    double release = 0.05;
};

struct Tone {
    double start = 0.0;  // seconds
    double gate = 0.2;   // seconds the note is held
    double freq = 440.0;
    double freqEnd = 0.0;  // when > 0 the pitch glides exponentially to it over the gate
    double gain = 0.5;
    double pan = 0.0;  // -1 left ... +1 right
    Wave wave = Wave::Sine;
    Envelope env;
    int unison = 1;
    double detuneCents = 0.0;
    double vibratoHz = 0.0;
    double vibratoCents = 0.0;
    double lowpassHz = 0.0;  // 0 leaves the tone unfiltered
};

// Filtered noise; the band-pass centre glides from `fromHz` to `toHz`.
struct Noise {
    double start = 0.0;
    double gate = 0.1;
    double gain = 0.5;
    double pan = 0.0;
    Envelope env;
    enum class Shape { Lowpass, Bandpass, Highpass } shape = Shape::Bandpass;
    double fromHz = 1000.0;
    double toHz = 1000.0;
    double resonance = 0.7;  // 0 wide ... ~0.95 narrow
    uint32_t seed = 1;
};

class Rng {
public:
    explicit Rng(uint32_t seed) : state_(seed ? seed : 0x9e3779b9u) {}
    uint32_t Next();
    float Bipolar();   // -1 .. 1
    double Uniform();  // 0 .. 1
    int Below(int n);  // 0 .. n-1

private:
    uint32_t state_;
};

double MidiToHz(double midi);
double EnvelopeAt(const Envelope& env, double t, double gate);
double EnvelopeLength(const Envelope& env, double gate);

void AddTone(Bus& bus, const Tone& tone);
void AddNoise(Bus& bus, const Noise& noise);

// Feedback echo, times in seconds; `pingPong` swaps sides on each repeat.
void Echo(Bus& bus, double seconds, double feedback, double mix, bool pingPong);
// Small Schroeder reverb; `size` 0..1 sets the room.
void Reverb(Bus& bus, double mix, double size, double damping);
void Lowpass(Bus& bus, double hz);
// Adds everything past `length` seconds back onto the start so that tails ring across the loop
// point, then drops it.
void FoldTail(Bus& bus, double length);

}  // namespace nebrix::content::synth
