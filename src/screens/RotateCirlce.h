#pragma once

// A constant turn in the screen plane at `speed` degrees a second (counter-clockwise when
// positive, y being up).

#include "platform/Component.h"

namespace nebrix {

class RotateCirlce : public platform::Component {
    NEBRIX_CLASS(RotateCirlce)
public:
    float speed = 5;

    void Update() override;
    double NextDrawChange() const override { return speed != 0 ? 0 : Component::NextDrawChange(); }
    void Describe(platform::Describer& d) override;
};

}  // namespace nebrix
