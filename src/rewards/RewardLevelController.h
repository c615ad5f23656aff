#pragma once

// Marks a milestone popup of Home.

#include "platform/Component.h"

namespace nebrix {

class RewardLevelController : public platform::Component {
    NEBRIX_CLASS(RewardLevelController)
};

}  // namespace nebrix
