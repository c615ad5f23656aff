/*
 * Fits the fixed-shape canvas into the drawable at one uniform scale, centred with equal bars, and
 * maps pixels back to canvas units with the origin in the middle and y up.
 */
#include "platform/sdl/Letterbox.h"

#include <algorithm>

namespace nebrix::platform::sdl {

Letterbox Letterbox::Fit(int drawableW, int drawableH) {
    Letterbox box;
    // At least one pixel each way keeps scale above zero, which ToCanvas divides by.
    box.drawableWidth = std::max(drawableW, 1);
    box.drawableHeight = std::max(drawableH, 1);
    box.scale = std::min(box.drawableWidth / kCanvasWidth, box.drawableHeight / kCanvasHeight);
    box.left = (box.drawableWidth - kCanvasWidth * box.scale) / 2;
    box.top = (box.drawableHeight - kCanvasHeight * box.scale) / 2;
    return box;
}

std::optional<Vec2> Letterbox::ToCanvas(float px, float py) const {
    float x = (px - left) / scale - kCanvasWidth / 2;
    float y = kCanvasHeight / 2 - (py - top) / scale;
    // Points in the bars give no position; the canvas edges themselves still count as inside.
    if (x < -kCanvasWidth / 2 || x > kCanvasWidth / 2 || y < -kCanvasHeight / 2 ||
        y > kCanvasHeight / 2)
        return std::nullopt;
    return Vec2{x, y};
}

}  // namespace nebrix::platform::sdl
