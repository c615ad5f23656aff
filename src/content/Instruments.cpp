/*
 * Builds each instrument voice by adding tones or noise bursts to a sink. The struck voices stack
 * partials made by one shared helper, with the upper ones quieter than the fundamental; the held
 * voices take a length and fill in a tone themselves. Each call only writes to the sink it is
 * given, so no state is kept between notes.
 */
#include "content/Instruments.h"

#include <algorithm>

namespace nebrix::content::instruments {

using synth::Envelope;
using synth::MidiToHz;
using synth::Tone;
using synth::Wave;

namespace {

// Shared base of the struck voices. With a decay of 0.3 the gate closes at 0.9 seconds and the
// release takes 0.18, so a longer decay lengthens the whole note, not just its fall.
Tone Partial(double t, double hz, double gain, double pan, double decay) {
    Tone tone;
    tone.start = t;
    tone.freq = hz;
    tone.gain = gain;
    tone.pan = pan;
    // Three time constants down (-26 dB) the release takes over and ends the partial smoothly.
    tone.env = Envelope{0.002, decay, 0.0, decay * 0.6};
    tone.gate = decay * 3.0;
    return tone;
}

}  // namespace

void Pluck(synth::Sink& bus, double t, double midi, double gain, double pan, double decay) {
    double hz = MidiToHz(midi);
    Tone body = Partial(t, hz, gain, pan, decay);
    body.wave = Wave::SoftSaw;
    // The cutoff follows the pitch, so notes keep a similar colour across the range: 440 Hz gives
    // 1540 Hz. Above about 1714 Hz the 6000 Hz cap applies.
    body.lowpassHz = std::min(6000.0, hz * 3.5);
    bus.Add(body);
    bus.Add(Partial(t, hz * 2.0, gain * 0.18, pan, decay * 0.5));
}

void Bell(synth::Sink& bus, double t, double midi, double gain, double pan, double decay) {
    double hz = MidiToHz(midi);
    bus.Add(Partial(t, hz, gain, pan, decay));
    bus.Add(Partial(t, hz * 2.0, gain * 0.35, pan, decay * 0.6));
    bus.Add(Partial(t, hz * 3.01, gain * 0.12, pan, decay * 0.3));
    // Dropped for fundamentals from about 2143 Hz up, where this partial would reach 9000 Hz.
    if (hz * 4.2 < 9000.0) bus.Add(Partial(t, hz * 4.2, gain * 0.06, pan, 0.08));
}

void Chime(synth::Sink& bus, double t, double midi, double gain, double pan, double decay) {
    double hz = MidiToHz(midi);
    bus.Add(Partial(t, hz, gain, pan, decay));
    bus.Add(Partial(t, hz * 2.0, gain * 0.28, pan, decay * 0.5));
    bus.Add(Partial(t, hz * 3.0, gain * 0.08, pan, decay * 0.25));
}

void Marimba(synth::Sink& bus, double t, double midi, double gain, double pan) {
    double hz = MidiToHz(midi);
    bus.Add(Partial(t, hz, gain, pan, 0.22));
    bus.Add(Partial(t, hz * 4.0, gain * 0.15, pan, 0.04));
    // Above a 900 Hz fundamental the tenfold partial would pass 9000 Hz, so the third harmonic
    // stands in: 1000 Hz gives 3000 Hz.
    bus.Add(Partial(t, hz * 10.0 > 9000.0 ? hz * 3.0 : hz * 10.0, gain * 0.04, pan, 0.01));
}

void Pad(synth::Sink& bus, double t, double length, double midi, double gain, double pan,
         double brightness) {
    Tone tone;
    tone.start = t;
    tone.gate = length;
    tone.freq = MidiToHz(midi);
    tone.gain = gain;
    tone.pan = pan;
    tone.wave = Wave::SoftSaw;
    tone.unison = 2;
    tone.detuneCents = 7.0;
    tone.lowpassHz = 700.0 + 900.0 * brightness;
    // The attack takes 40 percent of the note up to 1.2 seconds, so short chords still swell
    // fully: 2 seconds gives 0.8. The 1.6 second release runs past the gate and blends into
    // whatever follows.
    tone.env = Envelope{std::min(1.2, length * 0.4), 1.0, 0.85, 1.6};
    bus.Add(tone);
}

void Bass(synth::Sink& bus, double t, double length, double midi, double gain) {
    Tone tone;
    tone.start = t;
    tone.gate = length;
    tone.freq = MidiToHz(midi);
    tone.gain = gain;
    tone.wave = Wave::Triangle;
    tone.lowpassHz = 700.0;
    tone.env = Envelope{0.008, 0.25, 0.55, 0.08};
    bus.Add(tone);
    // Second tone at the same pitch and time; start, gate and envelope are carried over from the
    // first, so edits above affect both.
    tone.wave = Wave::Sine;
    tone.gain = gain * 0.6;
    tone.lowpassHz = 0.0;
    bus.Add(tone);
}

void Lead(synth::Sink& bus, double t, double length, double midi, double gain, double pan) {
    Tone tone;
    tone.start = t;
    tone.gate = length;
    tone.freq = MidiToHz(midi);
    tone.gain = gain;
    tone.pan = pan;
    tone.wave = Wave::Triangle;
    tone.unison = 2;
    tone.detuneCents = 4.0;
    tone.vibratoHz = 5.0;
    tone.vibratoCents = 12.0;
    tone.lowpassHz = 2500.0;
    tone.env = Envelope{0.03, 0.4, 0.6, 0.25};
    bus.Add(tone);
}

void Kick(synth::Sink& bus, double t, double gain) {
    Tone tone;
    tone.start = t;
    tone.gate = 0.16;
    tone.freq = 140.0;
    tone.freqEnd = 42.0;
    tone.gain = gain;
    tone.env = Envelope{0.002, 0.12, 0.0, 0.05};
    bus.Add(tone);
}

void Hat(synth::Sink& bus, double t, double gain, uint32_t seed, double pan) {
    synth::Noise noise;
    noise.start = t;
    noise.gate = 0.04;
    noise.gain = gain;
    noise.pan = pan;
    noise.shape = synth::Noise::Shape::Highpass;
    // Equal ends hold the filter still; Snare uses different ones to let its band fall.
    noise.fromHz = noise.toHz = 7000.0;
    noise.env = Envelope{0.001, 0.018, 0.0, 0.02};
    noise.seed = seed;
    bus.Add(noise);
}

void Snare(synth::Sink& bus, double t, double gain, uint32_t seed) {
    synth::Noise noise;
    noise.start = t;
    noise.gate = 0.12;
    noise.gain = gain;
    noise.shape = synth::Noise::Shape::Bandpass;
    noise.fromHz = 2400.0;
    noise.toHz = 1500.0;
    noise.resonance = 0.3;
    noise.env = Envelope{0.001, 0.06, 0.0, 0.05};
    noise.seed = seed;
    bus.Add(noise);
    Tone body = Partial(t, 190.0, gain * 0.5, 0.0, 0.05);
    bus.Add(body);
}

}  // namespace nebrix::content::instruments
