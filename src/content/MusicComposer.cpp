/*
 * Composes looping music tracks from a small table of styles. A Composer walks the bars of one
 * style and writes notes through the instrument voices into a sink, one layer at a time: two pad
 * halves, bass, arpeggio, melody and drums. ComposeMusic mixes the layers into a finished bus with
 * echo and reverb, while PlanMusic writes the same notes into a plan and hands back the effects as
 * a factory. Both go through Write with the same seed, and the lengths they compute must be kept
 * in step.
 */
#include <algorithm>
#include <array>
#include <memory>
#include <cmath>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "content/Instruments.h"
#include "content/SoundRecipes.h"
#include "content/SynthScore.h"

namespace nebrix::content {

using synth::Bus;
namespace ins = instruments;

namespace {

enum class Arp { SlowBells, Eighths, Sixteenths, Triplets };
enum class Drums { None, Straight, Syncopated, HalfTime };
enum class Voice { Bell, Lead, Chime };

struct Style {
    double bpm;
    int bars;
    int tonic;  // MIDI note of the key
    std::array<int, 7> scale;
    std::vector<int> chords;  // scale degree of each chord root
    int barsPerChord;
    Arp arp;
    Drums drums;
    Voice voice;
    int melodyFromBar;
    double reverb;
    // Echo delay in beats, so it follows the tempo: 0.75 at 80 bpm is 0.5625 seconds.
    double echoBeats;
    uint32_t seed;
};

constexpr std::array<int, 7> kMajor = {0, 2, 4, 5, 7, 9, 11};
constexpr std::array<int, 7> kMinor = {0, 2, 3, 5, 7, 8, 10};
constexpr std::array<int, 7> kLydian = {0, 2, 4, 6, 7, 9, 11};

// MIDI note of a scale degree that may run past one octave or below zero.
int Degree(const Style& s, int degree) {
    // Rounds down for negative degrees, where plain division would round toward zero and give a
    // negative index. With tonic 60 in major, degree -1 gives octave -1 and index 6, so 60 - 12 +
    // 11 = 59.
    int octave = degree >= 0 ? degree / 7 : -((-degree + 6) / 7);
    int index = degree - octave * 7;
    return s.tonic + 12 * octave + s.scale[index];
}

// Moves a note by octaves into [low, low + 12).
int Fold(int note, int low) {
    while (note < low) note += 12;
    while (note >= low + 12) note -= 12;
    return note;
}

// Holds references to the style and the sink, so both must outlive it. The members are filled in
// this order by brace initialisation, and beat is the length of one beat in seconds.
struct Composer {
    const Style& s;
    synth::Sink& bus;
    synth::Rng rng;
    double beat;

    double BarTime(int bar) const { return bar * 4 * beat; }
    // Chords cycle once the list runs out. In home, with two bars a chord, bar 5 gives index 2 and
    // so degree 3. barsPerChord must not be zero nor the list empty.
    int ChordRoot(int bar) const { return s.chords[(bar / s.barsPerChord) % s.chords.size()]; }
    std::array<int, 4> ChordNotes(int bar, int low) const {
        int root = ChordRoot(bar);
        std::array<int, 4> notes{};
        // Every second scale step from the root gives a seventh chord, and folding packs it into
        // one octave. For home's first chord with low 55, 62 66 69 73 becomes 57 61 62 66 once
        // sorted, so index 0 is the lowest note and not necessarily the root.
        for (int i = 0; i < 4; ++i) notes[i] = Fold(Degree(s, root + 2 * i), low);
        std::sort(notes.begin(), notes.end());
        return notes;
    }

    // Plays the chord voices from first up to but not including last, so two layers can share the
    // four notes. Pan depends on the voice index, running from -0.6 to 0.6, and stays the same
    // however the voices are split.
    void Pads(int first, int last) {
        for (int bar = 0; bar < s.bars; bar += s.barsPerChord) {
            double t = BarTime(bar), len = s.barsPerChord * 4 * beat;
            auto notes = ChordNotes(bar, 55);
            for (int i = first; i < last; ++i)
                ins::Pad(bus, t, len, notes[i], 0.1, -0.6 + 0.4 * i,
                         s.arp == Arp::SlowBells ? 0.3 : 0.6);
        }
    }

    void Basses() {
        for (int bar = 0; bar < s.bars; bar += s.barsPerChord) {
            double t = BarTime(bar), len = s.barsPerChord * 4 * beat;
            int root = Fold(Degree(s, ChordRoot(bar)), 36);
            if (s.drums == Drums::None) ins::Bass(bus, t, len - 0.1, root, 0.22);
            for (int b = bar; b < bar + s.barsPerChord && s.drums != Drums::None; ++b)
                BassBar(b, root);
        }
    }

    void BassBar(int bar, int root) {
        double t = BarTime(bar);
        switch (s.drums) {
            case Drums::Straight:
                for (int e = 0; e < 8; ++e)
                    ins::Bass(bus, t + e * beat / 2, beat * 0.4, root + (e % 4 == 3 ? 12 : 0),
                              0.26);
                break;
            case Drums::Syncopated:
                for (double at : {0.0, 1.5, 3.0, 3.5})
                    ins::Bass(bus, t + at * beat, beat * 0.45, root + (at == 3.5 ? 7 : 0), 0.3);
                break;
            // Reached for HalfTime only, because Basses skips this method when there are no drums.
            default:
                ins::Bass(bus, t, beat * 1.8, root, 0.3);
                ins::Bass(bus, t + 2 * beat, beat * 1.8, root + 7, 0.26);
                break;
        }
    }

    void Arpeggio() {
        static constexpr int kPattern16[] = {0, 1, 2, 3, 2, 1, 2, 3, 0, 2, 1, 3, 2, 1, 0, 1};
        for (int bar = 0; bar < s.bars; ++bar) {
            double t = BarTime(bar);
            auto notes = ChordNotes(bar, 64);
            switch (s.arp) {
                case Arp::SlowBells:
                    // Steps of three through four notes go downward, and the bar number shifts the
                    // start: bar 0 plays indexes 0 3 2 1, bar 1 plays 1 0 3 2.
                    for (int q = 0; q < 4; ++q)
                        ins::Bell(bus, t + q * beat, notes[(q * 3 + bar) % 4] + 12, 0.06,
                                  q % 2 ? 0.6 : -0.6, 0.9);
                    break;
                case Arp::Eighths:
                    for (int e = 0; e < 8; ++e) {
                        int n = notes[e < 4 ? e : 7 - e];
                        ins::Pluck(bus, t + e * beat / 2, n, 0.12, e % 2 ? 0.35 : -0.35, 0.22);
                    }
                    break;
                case Arp::Sixteenths:
                    for (int e = 0; e < 16; ++e)
                        ins::Marimba(bus, t + e * beat / 4, notes[kPattern16[e]],
                                     e % 4 == 0 ? 0.16 : 0.1, e % 2 ? 0.4 : -0.4);
                    break;
                case Arp::Triplets:
                    for (int e = 0; e < 12; ++e) {
                        // Each beat plays notes 0, 2 and 3, and the second half of the bar repeats
                        // them an octave higher.
                        int n = notes[e % 3 == 0 ? 0 : (e % 3 == 1 ? 2 : 3)] + (e >= 6 ? 12 : 0);
                        ins::Pluck(bus, t + e * beat / 3, n, 0.09, e % 2 ? 0.5 : -0.5, 0.18);
                    }
                    break;
            }
        }
    }

    void DrumBar(int bar) {
        double t = BarTime(bar);
        // Each bar moves the seed by 17, more than the largest offset of 15 used below, so bars
        // never reuse each other's noise seeds.
        uint32_t seed = s.seed * 131u + static_cast<uint32_t>(bar) * 17u;
        switch (s.drums) {
            case Drums::None:
                return;
            case Drums::Straight:
                for (int q = 0; q < 4; ++q) {
                    if (q % 2 == 0)
                        ins::Kick(bus, t + q * beat, 0.35);
                    else
                        ins::Snare(bus, t + q * beat, 0.07, seed + q);
                    ins::Hat(bus, t + (q + 0.5) * beat, 0.05, seed + 9 + q);
                }
                break;
            case Drums::Syncopated:
                ins::Kick(bus, t, 0.35);
                ins::Kick(bus, t + 2.5 * beat, 0.3);
                for (int e = 0; e < 16; ++e)
                    ins::Hat(bus, t + e * beat / 4, e % 4 == 2 ? 0.05 : 0.022, seed + e, -0.3);
                break;
            case Drums::HalfTime:
                ins::Kick(bus, t, 0.35);
                ins::Snare(bus, t + 2 * beat, 0.08, seed);
                for (int q = 0; q < 4; ++q) ins::Hat(bus, t + (q + 0.5) * beat, 0.035, seed + q);
                break;
        }
    }

    void Note(double t, double len, int midi) {
        switch (s.voice) {
            case Voice::Bell:
                ins::Bell(bus, t, midi, 0.16, 0.1, std::min(1.6, len * 1.2));
                break;
            case Voice::Lead:
                ins::Lead(bus, t, len * 0.9, midi, 0.13, 0.1);
                break;
            case Voice::Chime:
                ins::Chime(bus, t, midi, 0.2, 0.1, std::min(0.8, len * 0.8));
                break;
        }
    }

    // A two-bar phrase: rhythm drawn from a small bank, pitch walks the scale and lands on chord
    // tones on strong beats, so the tune always fits the harmony.
    struct Phrase {
        std::vector<std::pair<double, double>> rhythm;  // beat offset, length in beats
        std::vector<int> steps;
    };

    Phrase MakePhrase() {
        static const std::vector<std::vector<std::pair<double, double>>> kRhythms = {
            {{0, 1.5}, {1.5, 0.5}, {2, 2}, {4, 1}, {5, 1}, {6, 2}},
            {{0, 1}, {1, 1}, {2, 1.5}, {3.5, 0.5}, {4, 3}},
            {{0.5, 0.5}, {1, 1}, {2, 1}, {3, 1}, {4, 2}, {6, 1}, {7, 1}},
            {{0, 3}, {3, 1}, {4, 1.5}, {5.5, 0.5}, {6, 2}},
        };
        Phrase p;
        p.rhythm = kRhythms[rng.Below(static_cast<int>(kRhythms.size()))];
        // One step per note, from -2 to 2. The draw order, rhythm first, fixes the tune for a
        // given seed, so an extra draw anywhere before this changes the melody.
        for (std::size_t i = 0; i < p.rhythm.size(); ++i) p.steps.push_back(rng.Below(5) - 2);
        return p;
    }

    void PlayPhrase(const Phrase& p, int bar, int startDegree, int lastShift) {
        int degree = startDegree;
        for (std::size_t i = 0; i < p.rhythm.size(); ++i) {
            auto [at, len] = p.rhythm[i];
            // The offset counts from the phrase start, so values from 4 up belong to the second
            // bar and may meet a different chord.
            int b = bar + static_cast<int>(at / 4);
            degree += p.steps[i] + (i + 1 == p.rhythm.size() ? lastShift : 0);
            if (std::fmod(at, 2.0) == 0.0) {
                // Snap strong beats to the nearest chord tone of this bar.
                int root = ChordRoot(b), best = degree, bestDist = 99;
                // Chord tones are at most 3 degrees apart, so this range always holds one. The
                // search goes upward and needs a strictly smaller distance, so a tie takes the
                // lower tone: over root 0, degree 8 lies between 7 and 9 and becomes 7.
                for (int d = degree - 3; d <= degree + 3; ++d) {
                    // The second modulo keeps the result in 0 to 6 when d is below the root: -1
                    // becomes 6.
                    int rel = ((d - root) % 7 + 7) % 7;
                    if ((rel == 0 || rel == 2 || rel == 4) && std::abs(d - degree) < bestDist) {
                        best = d;
                        bestDist = std::abs(d - degree);
                    }
                }
                degree = best;
            }
            // The limited value carries into the next note, so the walk resumes from the edge
            // instead of drifting further out.
            degree = std::clamp(degree, 5, 13);
            Note(BarTime(bar) + at * beat, len * beat, Degree(s, degree) + 12);
        }
    }

    void Melody() {
        // Both phrases are made once and reused in the order a, a, b, a from different starting
        // degrees, so the tune has repeats. A phrase starts only where two full bars are left;
        // home, from bar 4 of 16, gets six.
        Phrase a = MakePhrase(), b = MakePhrase();
        for (int bar = s.melodyFromBar, i = 0; bar + 2 <= s.bars; bar += 2, ++i) {
            switch (i % 4) {
                case 0:
                    PlayPhrase(a, bar, 7, 0);
                    break;
                case 1:
                    PlayPhrase(a, bar, 9, -1);
                    break;
                case 2:
                    PlayPhrase(b, bar, 11, 0);
                    break;
                default:
                    PlayPhrase(a, bar, 7, -2);
                    break;
            }
        }
    }
};

// Must match the cases in Write: its default takes any other number, so a higher count without a
// new case would double the drums.
constexpr int kLayers = 6;

void Write(Composer& c, int layer) {
    switch (layer) {
        case 0:
            c.Pads(0, 2);
            break;
        case 1:
            c.Pads(2, 4);
            break;
        case 2:
            c.Basses();
            break;
        case 3:
            c.Arpeggio();
            break;
        case 4:
            c.Melody();
            break;
        default:
            for (int bar = 0; bar < c.s.bars; ++bar) c.DrumBar(bar);
            break;
    }
}

// The layers play side by side on their own threads, which keeps start-up short.
Bus Compose(const Style& s) {
    double beat = 60.0 / s.bpm;
    double length = s.bars * 4 * beat;
    // Four spare seconds for notes and echoes that ring past the last bar; home runs 48 seconds in
    // a 52 second bus, and FoldTail gets the loop length once mixing is done.
    Bus bus(length + 4.0);
    synth::EchoStream echo(s.echoBeats * beat, 0.3, 0.22, true);
    synth::ReverbStream reverb(s.reverb, 0.75, 0.45);
    synth::MixLayers(
        bus, kLayers,
        [&](int layer, synth::Sink& score) {
            // Each layer gets its own generator from the same seed, so no generator is shared
            // between threads and the notes do not depend on which layer runs first.
            Composer c{s, score, synth::Rng(s.seed), beat};
            Write(c, layer);
        },
        [&](float* left, float* right, std::size_t count) {
            echo.Process(left, right, count);
            reverb.Process(left, right, count);
        });
    synth::FoldTail(bus, length);
    return bus;
}

const std::vector<std::pair<std::string, Style>>& Styles() {
    static const std::vector<std::pair<std::string, Style>> styles = {
        {"home",
         {80,
          16,
          62,
          kMajor,
          {0, 5, 3, 4, 0, 2, 3, 4},
          2,
          Arp::SlowBells,
          Drums::None,
          Voice::Bell,
          4,
          0.7,
          0.75,
          7}},
        {"game1",
         {120,
          24,
          60,
          kMajor,
          {0, 4, 5, 3},
          1,
          Arp::Eighths,
          Drums::Straight,
          Voice::Lead,
          8,
          0.35,
          0.75,
          11}},
        {"game2",
         {100,
          20,
          57,
          kMinor,
          {0, 5, 2, 6},
          1,
          Arp::Sixteenths,
          Drums::Syncopated,
          Voice::Chime,
          4,
          0.4,
          0.5,
          23}},
        {"game3",
         {90,
          16,
          65,
          kLydian,
          {0, 1, 2, 5, 0, 1, 3, 4},
          2,
          Arp::Triplets,
          Drums::HalfTime,
          Voice::Bell,
          4,
          0.5,
          1.0,
          37}},
    };
    return styles;
}

}  // namespace

std::optional<MusicPlan> PlanMusic(std::string_view name) {
    for (const auto& [styleName, style] : Styles()) {
        if (styleName != name) continue;
        const Style& s = style;
        double beat = 60.0 / s.bpm;
        double length = s.bars * 4 * beat;
        MusicPlan plan;
        plan.frames = static_cast<std::size_t>((length + 4.0) * synth::kRate);  // as Compose
        plan.loop = static_cast<std::size_t>(length * synth::kRate);
        plan.layers.resize(kLayers);
        for (int layer = 0; layer < kLayers; ++layer) {
            Composer c{s, plan.layers[size_t(layer)], synth::Rng(s.seed), beat};
            Write(c, layer);
        }
        // Each call makes a new echo and reverb, so separate playbacks do not mix their state.
        // Shared pointers let copies of the returned callback work on the same pair, and only
        // plain numbers are captured from the style.
        plan.effects = [echoSeconds = s.echoBeats * beat, room = s.reverb] {
            auto echo = std::make_shared<synth::EchoStream>(echoSeconds, 0.3, 0.22, true);
            auto reverb = std::make_shared<synth::ReverbStream>(room, 0.75, 0.45);
            return [echo, reverb](float* left, float* right, std::size_t count) {
                echo->Process(left, right, count);
                reverb->Process(left, right, count);
            };
        };
        return plan;
    }
    return std::nullopt;
}

std::optional<Bus> ComposeMusic(std::string_view name) {
    for (const auto& [styleName, style] : Styles())
        if (styleName == name) return Compose(style);
    return std::nullopt;
}

const std::vector<std::string>& MusicNames() {
    // Has to list the same names as the table in Styles; a name missing there makes PlanMusic and
    // ComposeMusic return an empty result.
    static const std::vector<std::string> names = {"home", "game1", "game2", "game3"};
    return names;
}

}  // namespace nebrix::content
