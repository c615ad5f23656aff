// Graphic: base of the drawn widgets (Image, Text). `color` tints (alpha fades); a shown graphic
// with raycastTarget set takes presses inside its object's rectangle, so panels block what lies
// beneath them.
#pragma once

#include "platform/Component.h"
#include "platform/Math.h"

namespace nebrix::platform {

class Graphic : public Component {
public:
    Color color = Color::White();
    bool raycastTarget = true;
};

}  // namespace nebrix::platform
