#pragma once

// A vertical colour gradient on the Image or Text of its object: every vertex takes the blend
// from bottomColor (lowest vertex) to topColor (highest), in place of the graphic's colour.

#include "platform/MeshEffect.h"

namespace nebrix {

class NGradient : public platform::MeshEffect {
    NEBRIX_CLASS(NGradient)
public:
    platform::Color topColor = platform::Color::White();
    platform::Color bottomColor{0, 0, 0, 1};

    void ModifyMesh(std::vector<platform::UIVertex>& vertices) const override;
    void Describe(platform::Describer& d) override;

    // Each of the four channels blended as 8-bit values, at t in 0..1.
    static platform::Color Blend(platform::Color bottom, platform::Color top, float t);
};

}  // namespace nebrix
