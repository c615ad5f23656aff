// Material: drawing state that several Images may share (held by shared_ptr), so a change made
// through one of them shows on all of them. The main texture offset shifts the sprite inside its
// rectangle, wrapping around (x and y in 0..1 of the sprite's size; x moves the picture left, y
// down).
#pragma once

#include "platform/Math.h"

#include <string>

namespace nebrix::platform {

struct Material {
    std::string name;
    Vec2 mainTextureOffset{0, 0};
};

}  // namespace nebrix::platform
