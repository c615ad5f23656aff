#pragma once

// Small helpers shared by many controllers.

#include "platform/Component.h"
#include "platform/GameObject.h"

#include <functional>

namespace nebrix {

struct Extension {
    // Calls `callback` once after `waitTime` seconds of game time, bound to owner's object: hiding
    // or destroying that object first cancels it for good. Each call is independent. The callback
    // may hide or destroy the object itself.
    static void StartDelayAction(platform::Component* owner, std::function<void()> callback,
                                 float waitTime);
    // Local position to zero and local scale to one; rotation stays.
    static void ResetTransform(platform::GameObject* transform);
};

}  // namespace nebrix
