#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Synthesized sound effects and music, made from nothing but code. Clips are named after the
// sound names of the game ("ClickButton", "Streak1" ... "Streak15", ...) and the music tracks
// "home", "game1", "game2", "game3". Synthesis is deterministic and may take a few hundred
// milliseconds for a music track, so callers make each clip once.
namespace nebrix::content {

struct PcmClip {
    int sampleRate = 44100;
    int channels = 2;
    std::vector<int16_t> samples;  // interleaved

    double Seconds() const;
};

// An empty clip when the name is unknown.
PcmClip SynthesizeClip(std::string_view name);
bool HasClip(std::string_view name);
std::vector<std::string> ClipNames();
bool IsMusic(std::string_view name);

// A 16-bit PCM WAV file; false when the file cannot be written.
bool WriteWav(const PcmClip& clip, const std::string& path);

}  // namespace nebrix::content
