/*
 * Moves a texture sideways by writing a wrapped offset into the image's material; Start finds the
 * image and gives it a material if it has none, and Update does nothing while either is missing.
 */
#include "screens/ScrollBackground.h"

#include "platform/Describer.h"
#include "platform/GameObject.h"
#include "platform/Time.h"

#include <cmath>
#include <memory>

namespace nebrix {

float ScrollBackground::OffsetAt(double gameTime, float scrollSpeed) {
    double x = gameTime * static_cast<double>(scrollSpeed) / 100.0;
    // Keeps the fraction, in double so a long game time stays precise: 30 s at speed 5 gives 1.5,
    // then 0.5. Floor rounds down, so -0.25 becomes 0.75.
    x -= std::floor(x);
    // A tiny negative x can round to exactly 1 above; that is the same place as 0.
    return x >= 1.0 ? 0.f : static_cast<float>(x);
}

void ScrollBackground::Start() {
    renderer = platform::Ref<platform::Image>(gameObject()->GetComponent<platform::Image>());
    if (renderer && !renderer->material)
        renderer->material = std::make_shared<platform::Material>();
}

void ScrollBackground::Update() {
    if (!renderer || !renderer->material) return;
    renderer->material->mainTextureOffset = {OffsetAt(platform::Time::time, scrollSpeed), 0};
}

void ScrollBackground::Describe(platform::Describer& d) {
    NEBRIX_DESCRIBE(d, scrollSpeed);
    d.Value("offset",
            renderer && renderer->material ? renderer->material->mainTextureOffset.x : 0.f);
}

}  // namespace nebrix
