/*
 * Composes the game's sound effects from synthesised tones, noise and instrument notes. Each
 * recipe creates a Bus, adds its parts at their start times, applies echo or reverb last where it
 * uses them, and returns the Bus. Recipes ties the functions to names; ComposeEffect looks a name
 * up and runs its function, and EffectNames lists the same table. Finished sounds are not kept, so
 * a repeated request is composed again.
 */
#include "content/SoundRecipes.h"

#include <functional>
#include <string>
#include <utility>

#include "content/Instruments.h"

namespace nebrix::content {

using synth::Bus;
using synth::Envelope;
using synth::Noise;
using synth::Tone;
using synth::Wave;
namespace ins = instruments;

namespace {

// Fills in only the common fields. Filter, unison and vibrato keep the defaults of Tone until the
// caller sets them on the returned copy.
Tone Sweep(double start, double gate, double from, double to, double gain, Wave wave,
           Envelope env) {
    Tone t;
    t.start = start;
    t.gate = gate;
    t.freq = from;
    t.freqEnd = to;
    t.gain = gain;
    t.wave = wave;
    t.env = env;
    return t;
}

Noise Swish(double start, double gate, double from, double to, double gain, uint32_t seed) {
    Noise n;
    n.start = start;
    n.gate = gate;
    n.fromHz = from;
    n.toHz = to;
    n.gain = gain;
    n.seed = seed;
    n.resonance = 0.55;
    // Three of the envelope's values scale with the gate, so a burst keeps its shape at any
    // length: a gate of 0.2 gives 0.06, 0.1 and 0.08 around the fixed 0.3. Recipes that need a
    // sharper click or a longer tail replace it.
    n.env = Envelope{gate * 0.3, gate * 0.5, 0.3, gate * 0.4};
    return n;
}

Bus ClickButton() {
    Bus bus(0.08);
    synth::AddTone(bus, Sweep(0, 0.01, 2200, 1500, 0.5, Wave::Sine, {0.001, 0.012, 0, 0.02}));
    Noise n = Swish(0, 0.004, 5000, 3000, 0.4, 11);
    // With a gate of 0.004 the tail matters more than the gate, so the click gets its own values
    // and a third value of 0.
    n.env = Envelope{0.0005, 0.003, 0, 0.006};
    synth::AddNoise(bus, n);
    return bus;
}

Bus OpenPopup() {
    Bus bus(0.32);
    synth::AddTone(bus, Sweep(0, 0.18, 420, 880, 0.4, Wave::Triangle, {0.01, 0.1, 0.5, 0.1}));
    synth::AddNoise(bus, Swish(0, 0.2, 800, 4000, 0.25, 12));
    ins::Chime(bus, 0.1, 84, 0.18, 0.3, 0.08);
    synth::Reverb(bus, 0.5, 0.4, 0.4);
    return bus;
}

// The reverse of OpenPopup: tone and noise both sweep down instead of up, and there is no chime.
Bus ClosePopup() {
    Bus bus(0.28);
    synth::AddTone(bus, Sweep(0, 0.16, 820, 380, 0.4, Wave::Triangle, {0.005, 0.1, 0.5, 0.1}));
    synth::AddNoise(bus, Swish(0, 0.18, 3500, 700, 0.22, 13));
    synth::Reverb(bus, 0.4, 0.3, 0.4);
    return bus;
}

Bus SolvingCard() {
    Bus bus(0.3);
    synth::AddNoise(bus, Swish(0, 0.05, 2500, 6000, 0.25, 14));
    ins::Pluck(bus, 0.01, 81, 0.45, 0.0, 0.08);
    ins::Chime(bus, 0.01, 88, 0.2, 0.2, 0.08);
    return bus;
}

Bus WrongCard() {
    Bus bus(0.34);
    // The two saws are about a semitone apart and beat roughly 6.5 times a second, which gives the
    // harsh buzz. Both fall by 6 percent, so the interval between them holds.
    for (double hz : {110.0, 116.5}) {
        Tone t = Sweep(0, 0.22, hz, hz * 0.94, 0.35, Wave::SoftSaw, {0.01, 0.2, 0.7, 0.08});
        t.lowpassHz = 520;
        synth::AddTone(bus, t);
    }
    return bus;
}

Bus MoreCard() {
    Bus bus(0.6);
    for (int i = 0; i < 3; ++i) {
        // Three swishes 0.11 apart, each followed 0.02 later by its pluck, on notes 72, 76 and 80.
        // Each has its own seed, so the bursts don't repeat the same noise.
        double t = i * 0.11;
        synth::AddNoise(bus, Swish(t, 0.07, 1200, 5000, 0.3, 20 + i));
        ins::Pluck(bus, t + 0.02, 72 + i * 4, 0.3, -0.3 + 0.3 * i, 0.07);
    }
    synth::Reverb(bus, 0.4, 0.4, 0.5);
    return bus;
}

Bus FlipCard() {
    Bus bus(0.16);
    Noise n = Swish(0, 0.08, 900, 4500, 0.6, 31);
    n.resonance = 0.35;
    synth::AddNoise(bus, n);
    return bus;
}

Bus BomCountDown() {
    Bus bus(0.12);
    // Start and end frequency are equal, so this tick doesn't sweep; the raised resonance gives it
    // its pitch.
    Noise n = Swish(0, 0.006, 3200, 3200, 0.7, 41);
    n.resonance = 0.9;
    n.env = Envelope{0.0005, 0.008, 0, 0.02};
    synth::AddNoise(bus, n);
    synth::AddTone(bus, Sweep(0, 0.02, 1300, 1200, 0.3, Wave::Sine, {0.0005, 0.012, 0, 0.03}));
    return bus;
}

Bus Booster() {
    Bus bus(1.1);
    synth::AddTone(bus, Sweep(0, 0.5, 300, 1200, 0.25, Wave::Triangle, {0.05, 0.4, 0.6, 0.2}));
    synth::AddNoise(bus, Swish(0, 0.55, 600, 6000, 0.2, 51));
    // A C major chord climbing over two octaves, with chimes starting from 0.1 to 0.4 while the
    // tone above is still rising. The loop's count must match the array's length.
    const int notes[] = {72, 76, 79, 84, 88, 91};
    for (int i = 0; i < 6; ++i)
        ins::Chime(bus, 0.1 + i * 0.06, notes[i], 0.22, i % 2 ? 0.5 : -0.5, 0.2);
    synth::Echo(bus, 0.12, 0.3, 0.3, true);
    synth::Reverb(bus, 0.5, 0.6, 0.3);
    return bus;
}

Bus Win() {
    Bus bus(2.3);
    const int notes[] = {60, 64, 67, 72, 76, 79};
    // Each pluck has a chime an octave above it, and their fifth arguments mirror each other,
    // running from -0.4 to 0.4 and from 0.4 to -0.4. The last pair starts at 0.45, just ahead of
    // the held chord at 0.6.
    for (int i = 0; i < 6; ++i) {
        ins::Pluck(bus, i * 0.09, notes[i], 0.3, -0.4 + 0.16 * i, 0.25);
        ins::Chime(bus, i * 0.09, notes[i] + 12, 0.12, 0.4 - 0.16 * i, 0.2);
    }
    for (int n : {72, 76, 79, 84}) {
        Tone brass =
            Sweep(0.6, 0.9, synth::MidiToHz(n), 0, 0.16, Wave::SoftSaw, {0.04, 0.6, 0.7, 0.5});
        brass.unison = 2;
        brass.detuneCents = 6;
        brass.lowpassHz = 2800;
        brass.vibratoHz = 5.5;
        brass.vibratoCents = 10;
        synth::AddTone(bus, brass);
    }
    // Bell and kick share the chord's start time, so they mark its entry; move all three together.
    ins::Bell(bus, 0.6, 96, 0.15, 0.0, 0.6);
    ins::Kick(bus, 0.6, 0.4);
    synth::Reverb(bus, 0.45, 0.6, 0.35);
    return bus;
}

Bus Lose() {
    Bus bus(1.7);
    const int notes[] = {67, 63, 60, 55};
    for (int i = 0; i < 4; ++i) {
        // Notes start 0.26 apart and last 0.22, leaving a small gap between them; the last one is
        // held for 0.6. The pad plays an octave below the lead.
        double len = i == 3 ? 0.6 : 0.22;
        ins::Lead(bus, i * 0.26, len, notes[i], 0.3, 0.0);
        ins::Pad(bus, i * 0.26, len, notes[i] - 12, 0.12, 0.0, 0.2);
    }
    synth::Reverb(bus, 0.45, 0.6, 0.5);
    return bus;
}

// Climbs a C major scale from C5, one step per streak count.
Bus Streak(int k) {
    static const int kScale[] = {0, 2, 4, 5, 7, 9, 11};
    // `k` counts from 1 and must not be lower, or the scale index goes negative. For 8 the step is
    // 7, which is one octave up on the first scale note, 84; 15 reaches 96.
    int step = k - 1;
    int midi = 72 + 12 * (step / 7) + kScale[step % 7];
    Bus bus(0.5);
    ins::Chime(bus, 0.0, midi, 0.5, 0.0, 0.16);
    ins::Pluck(bus, 0.0, midi, 0.15, 0.0, 0.06);
    synth::Reverb(bus, 0.25, 0.3, 0.4);
    return bus;
}

// Two chimes close together with opposite fifth arguments make the pair, and a bell an octave
// above the first one closes it.
Bus TwinCard() {
    Bus bus(0.7);
    ins::Chime(bus, 0.0, 76, 0.4, -0.6, 0.25);
    ins::Chime(bus, 0.08, 83, 0.4, 0.6, 0.25);
    ins::Bell(bus, 0.16, 88, 0.15, 0.0, 0.2);
    synth::Reverb(bus, 0.4, 0.5, 0.4);
    return bus;
}

Bus MissingCard() {
    Bus bus(0.36);
    for (int i = 0; i < 2; ++i) {
        // The second note is 59 after 64 and starts at 0.13, once the first one's gate of 0.09 has
        // ended.
        Tone t = Sweep(i * 0.13, 0.09, synth::MidiToHz(64 - 5 * i), 0, 0.4, Wave::Triangle,
                       {0.005, 0.08, 0.4, 0.05});
        t.lowpassHz = 1600;
        synth::AddTone(bus, t);
    }
    return bus;
}

Bus ReceiveReward() {
    Bus bus(1.1);
    const int notes[] = {83, 88, 91, 95};
    for (int i = 0; i < 4; ++i) ins::Bell(bus, i * 0.07, notes[i], 0.25, i % 2 ? 0.4 : -0.4, 0.35);
    synth::Rng rng(61);
    // The sparkle begins at 0.25, just after the last bell at 0.21, and its seed is fixed above
    // instead of being taken from the clock.
    for (int i = 0; i < 10; ++i)
        ins::Chime(bus, 0.25 + 0.05 * i, 96 + rng.Below(8), 0.06, rng.Bipolar(), 0.05);
    synth::Reverb(bus, 0.5, 0.6, 0.3);
    return bus;
}

Bus RocketFly() {
    Bus bus(1.1);
    Noise n = Swish(0, 0.8, 300, 5000, 0.55, 71);
    // Replaces Swish's envelope so that the roar stays up: the third value is 0.8 where Swish
    // would give 0.3. The tone below climbs along with the noise.
    n.env = Envelope{0.2, 0.6, 0.8, 0.25};
    synth::AddNoise(bus, n);
    Tone t = Sweep(0, 0.85, 180, 1400, 0.18, Wave::Triangle, {0.15, 0.5, 0.7, 0.2});
    t.vibratoHz = 18;
    t.vibratoCents = 30;
    synth::AddTone(bus, t);
    synth::Echo(bus, 0.09, 0.25, 0.3, true);
    return bus;
}

// Clicks of a wheel that slows down, over the hum of its spin.
Bus LuckyRotate() {
    Bus bus(2.4);
    Noise hum = Swish(0, 1.9, 900, 300, 0.12, 79);
    hum.shape = Noise::Shape::Lowpass;
    hum.env = Envelope{0.1, 1.2, 0.2, 0.4};
    synth::AddNoise(bus, hum);
    double t = 0.0, gap = 0.05;
    int i = 0;
    // Each gap is 4 percent longer than the one before, from 0.05 up to about 0.13. That makes 26
    // clicks, the last near 2.08, which leaves room for its tail within the bus.
    while (t < 2.1) {
        Noise n = Swish(t, 0.006, 2600, 2200, 0.55, 80 + i);
        n.resonance = 0.75;
        n.env = Envelope{0.0005, 0.01, 0, 0.02};
        synth::AddNoise(bus, n);
        synth::AddTone(bus, Sweep(t, 0.03, 1250, 1150, 0.3, Wave::Sine, {0.0005, 0.015, 0, 0.03}));
        t += gap;
        gap *= 1.04;
        ++i;
    }
    synth::Reverb(bus, 0.2, 0.3, 0.5);
    return bus;
}

Bus UnlockCard() {
    Bus bus(0.6);
    for (int i = 0; i < 2; ++i) {
        // The second click starts lower, at 2600 against 3800, so the pair sounds like two parts
        // of one mechanism. The chimes wait until both have played.
        Noise n = Swish(i * 0.07, 0.005, 3800 - i * 1200, 3000, 0.5, 90 + i);
        n.resonance = 0.8;
        n.env = Envelope{0.0005, 0.006, 0, 0.015};
        synth::AddNoise(bus, n);
    }
    ins::Chime(bus, 0.16, 84, 0.35, -0.2, 0.2);
    ins::Chime(bus, 0.2, 91, 0.3, 0.2, 0.2);
    synth::Reverb(bus, 0.35, 0.4, 0.4);
    return bus;
}

Bus FaildGame() {
    Bus bus(2.0);
    const int notes[] = {55, 54, 53};
    for (int i = 0; i < 3; ++i) {
        double len = i == 2 ? 0.8 : 0.3;
        // The notes fall by semitones, and only the last, longer one gets an end pitch, sliding
        // from 53 down to 52.
        Tone t = Sweep(i * 0.38, len, synth::MidiToHz(notes[i]),
                       i == 2 ? synth::MidiToHz(notes[i] - 1) : 0, 0.35, Wave::SoftSaw,
                       {0.03, 0.3, 0.7, 0.2});
        t.lowpassHz = 900;
        t.unison = 2;
        t.detuneCents = 8;
        // The rate is 0 for the first two notes, so the depth set below matters only for the last.
        t.vibratoHz = i == 2 ? 6 : 0;
        t.vibratoCents = 25;
        synth::AddTone(bus, t);
    }
    synth::Reverb(bus, 0.35, 0.5, 0.5);
    return bus;
}

Bus BomExplosion() {
    Bus bus(1.6);
    Noise burst = Swish(0, 0.05, 3000, 300, 0.9, 101);
    burst.shape = Noise::Shape::Lowpass;
    burst.resonance = 0.2;
    // The gate is only 0.05, so the boom's length comes from this envelope. The sine below adds
    // the low thump, dropping from 90 to 32.
    burst.env = Envelope{0.002, 0.35, 0, 0.9};
    synth::AddNoise(bus, burst);
    synth::AddTone(bus, Sweep(0, 0.5, 90, 32, 0.9, Wave::Sine, {0.003, 0.3, 0, 0.5}));
    Noise crackle = Swish(0.02, 0.1, 5000, 1500, 0.3, 102);
    crackle.env = Envelope{0.002, 0.08, 0, 0.2};
    synth::AddNoise(bus, crackle);
    synth::Reverb(bus, 0.3, 0.7, 0.6);
    return bus;
}

Bus ClearLock() {
    Bus bus(0.7);
    // Inharmonic partials read as metal.
    const double ratios[] = {1.0, 2.76, 5.4, 8.93};
    for (int i = 0; i < 4; ++i) {
        // The partials lie at 620, 1711, 3348 and about 5537. Gain and the second envelope value
        // are both divided by i + 1, so the higher ones are weaker and fade sooner.
        synth::AddTone(bus, Sweep(0, 0.4, 620 * ratios[i], 0, 0.3 / (i + 1), Wave::Sine,
                                  {0.001, 0.25 / (i + 1), 0, 0.1}));
    }
    // Four short clicks from 0.12 to 0.27 add a rattle over the ring.
    for (int i = 0; i < 4; ++i) {
        Noise n = Swish(0.12 + i * 0.05, 0.006, 4500, 4500, 0.2, 110 + i);
        n.resonance = 0.8;
        n.env = Envelope{0.0005, 0.01, 0, 0.02};
        synth::AddNoise(bus, n);
    }
    synth::Reverb(bus, 0.3, 0.4, 0.4);
    return bus;
}

using Recipe = std::function<Bus()>;

// The table is built once, on first use, and never freed, so the returned reference stays valid
// even while other statics are destroyed at exit. Its order is the order EffectNames reports.
const std::vector<std::pair<std::string, Recipe>>& Recipes() {
    static const auto* recipes = [] {
        auto* list = new std::vector<std::pair<std::string, Recipe>>{{"ClickButton", ClickButton},
                                                                     {"OpenPopup", OpenPopup},
                                                                     {"ClosePopup", ClosePopup},
                                                                     {"SolvingCard", SolvingCard},
                                                                     {"WrongCard", WrongCard},
                                                                     {"MoreCard", MoreCard},
                                                                     {"FlipCard", FlipCard},
                                                                     {"BomCountDown", BomCountDown},
                                                                     {"Booster", Booster},
                                                                     {"Win", Win},
                                                                     {"Lose", Lose}};
        // `k` is captured by copy, so each entry keeps its own number after the loop ends. The
        // names run from Streak1 to Streak15.
        for (int k = 1; k <= 15; ++k)
            list->emplace_back("Streak" + std::to_string(k), [k] { return Streak(k); });
        list->insert(list->end(), {{"TwinCard", TwinCard},
                                   {"MissingCard", MissingCard},
                                   {"ReceiveReward", ReceiveReward},
                                   {"RocketFly", RocketFly},
                                   {"LuckyRotate", LuckyRotate},
                                   {"UnlockCard", UnlockCard},
                                   {"FaildGame", FaildGame},
                                   {"BomExplosion", BomExplosion},
                                   {"ClearLock", ClearLock}});
        return list;
    }();
    return *recipes;
}

}  // namespace

// The match is exact and case-sensitive, so "Streak16" or a misspelt name gives nullopt. Spellings
// such as "FaildGame" are the keys themselves and must not be changed here alone.
std::optional<Bus> ComposeEffect(std::string_view name) {
    for (const auto& [recipeName, recipe] : Recipes())
        if (recipeName == name) return recipe();
    return std::nullopt;
}

// Taken from the same table, so every name returned here is one ComposeEffect accepts.
const std::vector<std::string>& EffectNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> out;
        for (const auto& entry : Recipes()) out.push_back(entry.first);
        return out;
    }();
    return names;
}

}  // namespace nebrix::content
