// MeshEffect: the interface's mesh-modifier hook. A component on the object of an Image or Text
// that rewrites the graphic's vertices each time they are drawn.
//
// Contract:
// - The renderer builds the graphic's triangle vertices in the object's local canvas units (y up;
//   a text's quad spans its glyphs, not its box), each with the graphic's own colour, calls
//   ModifyMesh, and draws the colours it leaves. The CanvasGroup fade above still multiplies in.
// - The first enabled effect on the object is used; an object without one draws as before.
// - ModifyMesh is called on the frame thread during rendering (and by the frame digest on a
//   sample quad), so it must only read the component's fields.
#pragma once

#include "platform/Component.h"
#include "platform/Math.h"

#include <vector>

namespace nebrix::platform {

struct UIVertex {
    Vec2 position;
    Color color;
};

class MeshEffect : public Component {
public:
    bool enabled = true;
    virtual void ModifyMesh(std::vector<UIVertex>& vertices) const = 0;
};

// The effect's colours on the four corners of a w x h rectangle centred on the origin, in the
// order top left, top right, bottom right, bottom left: what a digest of a frame sums up.
inline std::vector<UIVertex> SampleEffect(const MeshEffect& effect, Vec2 size, Color base) {
    const float hx = size.x / 2, hy = size.y / 2;
    std::vector<UIVertex> v{
        {{-hx, hy}, base}, {{hx, hy}, base}, {{hx, -hy}, base}, {{-hx, -hy}, base}};
    effect.ModifyMesh(v);
    return v;
}

}  // namespace nebrix::platform
