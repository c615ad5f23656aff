// Letterbox: fits the 1920 x 1080 canvas into a drawable of any size, centred, with bars on the
// two sides that do not match its shape. Maps canvas units (origin centre, y up) to drawable
// pixels (origin top left, y down) and back.
#pragma once

#include "platform/Math.h"

#include <optional>

namespace nebrix::platform::sdl {

inline constexpr float kCanvasWidth = 1920;
inline constexpr float kCanvasHeight = 1080;

struct Letterbox {
    int drawableWidth = 0, drawableHeight = 0;
    float scale = 1;          // pixels per canvas unit
    float left = 0, top = 0;  // where the canvas starts, in pixels

    static Letterbox Fit(int drawableW, int drawableH);

    Vec2 ToPixels(Vec2 canvas) const {
        return {left + (canvas.x + kCanvasWidth / 2) * scale,
                top + (kCanvasHeight / 2 - canvas.y) * scale};
    }
    // Nothing when the pixel lies in a bar.
    std::optional<Vec2> ToCanvas(float px, float py) const;
    float CanvasPixelWidth() const { return kCanvasWidth * scale; }
    float CanvasPixelHeight() const { return kCanvasHeight * scale; }
};

}  // namespace nebrix::platform::sdl
