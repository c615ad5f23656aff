// Renderer: what the engine's render phase (8) hands to a window backend. The engine walks the
// shown objects in hierarchy order (roots in order, parents before children, earlier siblings
// first) and emits one command per shown Image and Text; later commands draw on top.
// `transform` maps the unit rectangle's local space (centred, y up) to canvas space.
#pragma once

#include "platform/Image.h"
#include "platform/Math.h"
#include "platform/Text.h"

#include <string_view>

namespace nebrix::platform {

struct DrawImageCommand {
    std::string_view sprite;
    Affine2 transform;
    Vec2 size;
    Color color;  // alpha already multiplied by the CanvasGroups above
    float fillAmount = 1;
    FillMethod fillMethod = FillMethod::None;
    bool preserveAspect = false;
};

struct DrawTextCommand {
    std::string_view text;
    Affine2 transform;
    Vec2 size;
    Color color;
    Color outline;
    float fontSize = 36;
    TextAlign align = TextAlign::Center;
    bool bold = false;
};

class Renderer {
public:
    virtual ~Renderer() = default;
    virtual void BeginFrame() = 0;
    virtual void Draw(const DrawImageCommand& cmd) = 0;
    virtual void Draw(const DrawTextCommand& cmd) = 0;
    virtual void EndFrame() = 0;
};

// Counts what would be drawn; serves tests of the render walk.
class CountingRenderer : public Renderer {
public:
    void BeginFrame() override { images = texts = 0; }
    void Draw(const DrawImageCommand&) override { ++images; }
    void Draw(const DrawTextCommand&) override { ++texts; }
    void EndFrame() override { ++frames; }
    int images = 0, texts = 0, frames = 0;
};

}  // namespace nebrix::platform
