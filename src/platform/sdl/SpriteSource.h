// SpriteSource: where the renderer gets sprite pixels. The app hands in the game's art
// (app/ContentSources.h); tests hand in their own.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace nebrix::platform::sdl {

// Premultiplied ARGB32 pixels (0xAARRGGBB), rows packed; empty when the name is unknown.
struct SpriteBitmap {
    int width = 0, height = 0;
    std::vector<uint32_t> argb;
};

struct SpriteSource {
    std::function<SpriteBitmap(std::string_view name)> draw;
    std::function<std::vector<std::string>()> names;  // what a prewarm uploads
    // `draw` gives a sprite again cheaply and unchanged (read back from a cache), so a renderer
    // may let go of what it has not shown for a while.
    bool reloadable = false;
};

}  // namespace nebrix::platform::sdl
