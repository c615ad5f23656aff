#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "content/Synth.h"
#include "content/SynthScore.h"

#include <algorithm>
#include <cstdint>
#include <functional>

namespace nebrix::content {

// The raw, unnormalized mix of an effect clip; nothing when the name is not an effect.
std::optional<synth::Bus> ComposeEffect(std::string_view name);
const std::vector<std::string>& EffectNames();

// The raw mix of a music track, already folded so that it loops.
std::optional<synth::Bus> ComposeMusic(std::string_view name);
const std::vector<std::string>& MusicNames();

// A music track as parts to be played block by block: the parts, written once, the frames of the
// whole mix, of which those past `loop` fold back onto its start so that it loops, and a maker of
// the track's effects, fresh for each play from the start.
struct MusicPlan {
    std::vector<synth::Score> layers;
    std::size_t frames = 0;
    std::size_t loop = 0;
    std::function<synth::LayerStream::Effects()> effects;
};
std::optional<MusicPlan> PlanMusic(std::string_view name);

// The finished clip's level: peaks at kPeak of full scale, leaving headroom under the ceiling
// the mixer relies on.
inline constexpr double kPeak = 0.85;
// The fades at both ends of a track, so it never starts or stops on a step.
inline constexpr double kMusicFade = 0.005;
inline int16_t ToSample(double v) {
    v = std::clamp(v, -32767.0, 32767.0);
    return static_cast<int16_t>(v < 0 ? v - 0.5 : v + 0.5);
}

}  // namespace nebrix::content
