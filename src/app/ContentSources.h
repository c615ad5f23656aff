#pragma once

// The game's art and sound in the form the window backend takes them. The backend knows nothing
// of the content library; the app hands these to the renderer and the mixer.

#include "platform/sdl/SdlAudio.h"
#include "platform/sdl/SpriteSource.h"

#include <string>
#include <vector>

namespace nebrix {

// `displayScale`: see content::DrawSprite (1: the art as its recipes draw it).
platform::sdl::SpriteSource ContentSprites(double displayScale = 1);
platform::sdl::ClipSource ContentClips();
// The music tracks, made block by block as they play (content::MusicStream); with a cache dir,
// made once and read back from there.
platform::sdl::MusicSource ContentMusic(std::string cacheDir = {});
std::vector<std::string> ContentClipNames();
bool ContentClipIsMusic(const std::string& name);

}  // namespace nebrix
