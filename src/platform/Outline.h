// Outline: a text effect; a band of effectColor effectDistance canvas units wide around the
// glyphs. It takes the place of the Text's own `outline` colour while it is on the object.
#pragma once

#include "platform/Component.h"
#include "platform/Math.h"

namespace nebrix::platform {

class Outline : public Component {
    NEBRIX_CLASS(Outline)
public:
    Color effectColor{0, 0, 0, 1};
    float effectDistance = 2;
};

}  // namespace nebrix::platform
