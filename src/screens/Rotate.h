#pragma once

// A constant turn about the vertical axis at 100 degrees a second (a coin spinning on its edge),
// from the rotation the object had when it started.

#include "platform/Component.h"
#include "platform/Math.h"

namespace nebrix {

class Rotate : public platform::Component {
    NEBRIX_CLASS(Rotate)
public:
    static constexpr float kDegreesPerSecond = 100;
    platform::Vec3 angle{};

    void Start() override;
    void Update() override;
    // It moves every frame while it is shown.
    double NextDrawChange() const override { return 0; }
    void Describe(platform::Describer& d) override;
};

}  // namespace nebrix
