#pragma once

#include "content/Synth.h"

// The voices shared by the effects and the music, played into a bus or written into a score.
// Times in seconds, pitches as MIDI notes.
namespace nebrix::content::instruments {

void Pluck(synth::Sink& bus, double t, double midi, double gain, double pan, double decay = 0.3);
void Bell(synth::Sink& bus, double t, double midi, double gain, double pan, double decay = 1.2);
void Chime(synth::Sink& bus, double t, double midi, double gain, double pan, double decay = 0.35);
void Marimba(synth::Sink& bus, double t, double midi, double gain, double pan);
void Pad(synth::Sink& bus, double t, double length, double midi, double gain, double pan,
         double brightness = 1.0);
void Bass(synth::Sink& bus, double t, double length, double midi, double gain);
void Lead(synth::Sink& bus, double t, double length, double midi, double gain, double pan);
void Kick(synth::Sink& bus, double t, double gain);
void Hat(synth::Sink& bus, double t, double gain, uint32_t seed, double pan = 0.2);
void Snare(synth::Sink& bus, double t, double gain, uint32_t seed);

}  // namespace nebrix::content::instruments
