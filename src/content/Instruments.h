#pragma once

#include "content/Synth.h"

// The voices shared by the effects and the music. Times in seconds, pitches as MIDI notes.
namespace nebrix::content::instruments {

void Pluck(synth::Bus& bus, double t, double midi, double gain, double pan, double decay = 0.3);
void Bell(synth::Bus& bus, double t, double midi, double gain, double pan, double decay = 1.2);
void Chime(synth::Bus& bus, double t, double midi, double gain, double pan, double decay = 0.35);
void Marimba(synth::Bus& bus, double t, double midi, double gain, double pan);
void Pad(synth::Bus& bus, double t, double length, double midi, double gain, double pan,
         double brightness = 1.0);
void Bass(synth::Bus& bus, double t, double length, double midi, double gain);
void Lead(synth::Bus& bus, double t, double length, double midi, double gain, double pan);
void Kick(synth::Bus& bus, double t, double gain);
void Hat(synth::Bus& bus, double t, double gain, uint32_t seed, double pan = 0.2);
void Snare(synth::Bus& bus, double t, double gain, uint32_t seed);

}  // namespace nebrix::content::instruments
