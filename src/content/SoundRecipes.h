#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "content/Synth.h"

namespace nebrix::content {

// The raw, unnormalized mix of an effect clip; nothing when the name is not an effect.
std::optional<synth::Bus> ComposeEffect(std::string_view name);
const std::vector<std::string>& EffectNames();

// The raw mix of a music track, already folded so that it loops.
std::optional<synth::Bus> ComposeMusic(std::string_view name);
const std::vector<std::string>& MusicNames();

}  // namespace nebrix::content
