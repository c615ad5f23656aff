// Image: draws a sprite (looked up by name in the content library) in its object's rectangle.
// fillAmount with a fill method crops it (progress bars, radial timers).
#pragma once

#include "platform/Graphic.h"

#include <string>

namespace nebrix::platform {

enum class FillMethod { None, Horizontal, Vertical, Radial360 };

class Image : public Graphic {
    NEBRIX_CLASS(Image)
public:
    std::string sprite;
    float fillAmount = 1;
    FillMethod fillMethod = FillMethod::None;
    bool preserveAspect = false;
};

}  // namespace nebrix::platform
