#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Procedural sprites drawn with cairo, looked up by name ("card_front", "card_back_3",
// "rank_red_12", "suit_heart_big", "func_rocket", "background_game", ...). A sprite is meant to
// be shown at SpriteSize() canvas units (the canvas is 1920 x 1080); its pixels may be drawn at
// twice that for sharpness. Drawing is deterministic; callers draw each sprite once. DrawSprite may
// be called from several threads at once.
namespace nebrix::content {

// Cairo ARGB32, premultiplied alpha, row-major, one uint32_t per pixel (stride = width).
struct Image {
    int width = 0, height = 0;
    std::vector<uint32_t> pixels;
};

struct SpriteInfo {
    int width = 0, height = 0;
};

// An empty image when the name is unknown. `displayScale` is the display's pixels per canvas
// unit when that is below 1 (a window smaller than the canvas): the sprite keeps its recipe's
// oversampling relative to the display instead of the canvas, so it is made, held and drawn at
// the size it is shown. At 1 or more it is drawn as its recipe says.
Image DrawSprite(std::string_view name, double displayScale = 1);
bool HasSprite(std::string_view name);
// Every picture once. A few older names are kept as aliases of a listed picture: HasSprite and
// DrawSprite know them, SpriteNames leaves them out.
std::vector<std::string> SpriteNames();
// {0, 0} when the name is unknown.
SpriteInfo SpriteSize(std::string_view name);

}  // namespace nebrix::content
