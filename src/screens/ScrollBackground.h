#pragma once

// Scrolls the texture of its object's Image sideways: the material's offset is (x, 0) with
// x = game time x scrollSpeed / 100, wrapped into 0..1. The material is shared, so every image
// that uses it scrolls together; an image without one gets its own when this starts.

#include "platform/Component.h"
#include "platform/Image.h"

namespace nebrix {

class ScrollBackground : public platform::Component {
    NEBRIX_CLASS(ScrollBackground)
public:
    float scrollSpeed = 0;
    platform::Ref<platform::Image> renderer;

    void Start() override;
    void Update() override;
    double NextDrawChange() const override {
        return scrollSpeed != 0 ? 0 : Component::NextDrawChange();
    }
    void Describe(platform::Describer& d) override;

    static float OffsetAt(double gameTime, float scrollSpeed);
};

}  // namespace nebrix
