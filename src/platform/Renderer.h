// Renderer: what the engine's render phase (8) hands to a window backend. The engine walks the
// shown objects in hierarchy order (roots in order, parents before children, earlier siblings
// first) and emits one command per shown Image and Text; later commands draw on top.
// `transform` maps the unit rectangle's local space (centred, y up) to canvas space.
// `effect`, when set, gives the vertices their colours (see MeshEffect.h): its colours stand in for
// `color`, times `groupAlpha`. Effects are components and live until the frame ends.
// `clip` bounds what a command may paint: the view of every scrolled list above it.
#pragma once

#include "platform/Image.h"
#include "platform/Math.h"
#include "platform/MeshEffect.h"
#include "platform/Text.h"

#include <string_view>

namespace nebrix::platform {

// An axis-aligned canvas rectangle (y up); unbounded unless narrowed.
struct ClipRect {
    static constexpr float kFar = 1e9f;
    float x0 = -kFar, y0 = -kFar, x1 = kFar, y1 = kFar;
    bool Bounded() const { return x0 > -kFar || y0 > -kFar || x1 < kFar || y1 < kFar; }
    bool Empty() const { return x0 >= x1 || y0 >= y1; }
    ClipRect Intersect(const ClipRect& o) const {
        return {x0 > o.x0 ? x0 : o.x0, y0 > o.y0 ? y0 : o.y0, x1 < o.x1 ? x1 : o.x1,
                y1 < o.y1 ? y1 : o.y1};
    }
    friend bool operator==(const ClipRect&, const ClipRect&) = default;
};

struct DrawImageCommand {
    std::string_view sprite;
    Affine2 transform;
    Vec2 size;
    Color color;  // alpha already multiplied by the CanvasGroups above
    float fillAmount = 1;
    FillMethod fillMethod = FillMethod::None;
    bool preserveAspect = false;
    Vec2 textureOffset{0, 0};  // the material's main texture offset, wrapped
    const MeshEffect* effect = nullptr;
    float groupAlpha = 1;  // the CanvasGroups' product, already in color.a
    ClipRect clip{};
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
    float outlineWidth = 2;    // canvas units
    Color shadow{0, 0, 0, 0};  // alpha 0: no shadow
    Vec2 shadowOffset{0, 0};
    const MeshEffect* effect = nullptr;  // colours the fill, not the outline or shadow
    float groupAlpha = 1;
    ClipRect clip{};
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
