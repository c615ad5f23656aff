// Image: draws a sprite (looked up by name in the content library) in its object's rectangle.
// fillAmount with a fill method crops it (progress bars, radial timers). A material, when set,
// may shift the sprite inside the rectangle (a scrolling texture).
#pragma once

#include "platform/Graphic.h"
#include "platform/Material.h"

#include <memory>

#include <string>

namespace nebrix::platform {

enum class FillMethod { None, Horizontal, Vertical, Radial360 };

class Image : public Graphic {
    NEBRIX_CLASS(Image)
public:
    // Written out, so AddComponent's value-initialisation no longer zero-fills the whole image
    // before running it: every field has its own initialiser.
    Image() {}
    std::string sprite;
    float fillAmount = 1;
    FillMethod fillMethod = FillMethod::None;
    bool preserveAspect = false;
    std::shared_ptr<Material> material;  // shared by the images that scroll together
};

}  // namespace nebrix::platform
