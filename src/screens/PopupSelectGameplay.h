#pragma once

// Marks the level-select popup's panel; the panel's behaviour lives in its children.

#include "platform/Component.h"

namespace nebrix {

class PopupSelectGameplay : public platform::Component {
    NEBRIX_CLASS(PopupSelectGameplay)
};

}  // namespace nebrix
