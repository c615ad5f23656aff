// CanvasGroup: fades and gates a whole subtree. alpha multiplies every graphic below;
// interactable false makes its Clickables ignore presses; blocksRaycasts false lets presses pass
// through its graphics.
#pragma once

#include "platform/Component.h"

namespace nebrix::platform {

class CanvasGroup : public Component {
    NEBRIX_CLASS(CanvasGroup)
public:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
};

}  // namespace nebrix::platform
