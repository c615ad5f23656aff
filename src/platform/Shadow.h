// Shadow: a text effect; the text is drawn once more beneath itself, moved by effectDistance
// (canvas units, y up) in effectColor. With an outline the shadow has the outline's shape.
#pragma once

#include "platform/Component.h"
#include "platform/Math.h"

namespace nebrix::platform {

class Shadow : public Component {
    NEBRIX_CLASS(Shadow)
public:
    Color effectColor{0, 0, 0, 0.5f};
    Vec2 effectDistance{3, -3};
};

}  // namespace nebrix::platform
