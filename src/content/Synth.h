#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// Building blocks for the synthesized sounds: a float stereo bus, band-limited oscillators,
// envelopes, noise, filters and a small reverb. Everything is deterministic.
namespace nebrix::content::synth {

inline constexpr int kRate = 44100;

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

// Where instruments put their sounds: a Bus mixes each one in at once, a Score keeps them to be
// played block by block.
class Sink {
public:
    virtual ~Sink() = default;
    virtual void Add(const Tone& tone) = 0;
    virtual void Add(const Noise& noise) = 0;
};

struct Bus final : Sink {
    std::vector<float> left, right;

    explicit Bus(double seconds);
    std::size_t Frames() const { return left.size(); }
    void Add(const Tone& tone) override;
    void Add(const Noise& noise) override;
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

// The same echo and reverb run over a mix a block at a time, in order, with only their delay
// lines as state: processing a bus block by block gives what Echo and Reverb give on the whole.
class EchoStream {
public:
    EchoStream(double seconds, double feedback, double mix, bool pingPong);
    void Process(float* left, float* right, std::size_t count);

private:
    std::size_t delay_, pos_ = 0;
    float feedback_, mix_;
    bool pingPong_;
    std::vector<float> dryL_, dryR_, wetL_, wetR_;  // the last `delay_` frames
};

class ReverbStream {
public:
    ReverbStream(double mix, double size, double damping);
    void Process(float* left, float* right, std::size_t count);

private:
    struct Channel {
        std::vector<float> comb[4], allpass[2];
        std::size_t combPos[4] = {}, allpassPos[2] = {};
        float store[4] = {};
        explicit Channel(int spread);
        // Adds `mix` times the wet signal of `in` to `out`.
        void Run(const float* in, float* out, std::size_t count, float feedback, float damp,
                 float mix);
    };
    float feedback_, damp_, mix_;
    Channel left_, right_;
    std::vector<float> in_;
};
void Lowpass(Bus& bus, double hz);
// Adds everything past `length` seconds back onto the start so that tails ring across the loop
// point, then drops it.
void FoldTail(Bus& bus, double length);

}  // namespace nebrix::content::synth
