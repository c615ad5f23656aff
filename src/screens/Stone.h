#pragma once

// Rises by `speed` canvas units every frame, in world space. The step is per frame, not per
// second, so its pace follows the frame rate (the window draws at 60 a second while it is shown).

#include "platform/Component.h"

namespace nebrix {

class Stone : public platform::Component {
    NEBRIX_CLASS(Stone)
public:
    float speed = 5;

    void Update() override;
    double NextDrawChange() const override { return speed != 0 ? 0 : Component::NextDrawChange(); }
    void Describe(platform::Describer& d) override;
};

}  // namespace nebrix
