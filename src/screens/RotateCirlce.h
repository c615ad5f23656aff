#pragma once

// A constant turn in the screen plane at `speed` degrees a second (counter-clockwise when
// positive, y being up). The window draws it whenever its farthest point has moved another
// canvas unit, which looks as smooth as every frame and costs far less for a slow turn.

#include "platform/Component.h"

namespace nebrix {

class RotateCirlce : public platform::Component {
    NEBRIX_CLASS(RotateCirlce)
public:
    float speed = 5;

    void Start() override;
    void Update() override;
    double NextDrawChange() const override;
    void Describe(platform::Describer& d) override;

private:
    float reach_ = 0;  // canvas units from the pivot to the farthest drawn corner
};

}  // namespace nebrix
