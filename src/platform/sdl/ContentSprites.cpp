/*
 * Wraps the content library's sprite drawing and name list in a SpriteSource, moving the drawn
 * pixels into the bitmap it returns.
 */
#include "platform/sdl/SpriteSource.h"

#include "content/SpriteArt.h"

namespace nebrix::platform::sdl {

SpriteSource ContentSprites() {
    SpriteSource s;
    s.draw = [](std::string_view name) {
        content::Image img = content::DrawSprite(name);
        return SpriteBitmap{img.width, img.height, std::move(img.pixels)};
    };
    s.names = [] { return content::SpriteNames(); };
    return s;
}

}  // namespace nebrix::platform::sdl
