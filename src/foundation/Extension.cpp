#include "foundation/Extension.h"

#include "foundation/DelayedActions.h"

namespace nebrix {

void Extension::StartDelayAction(platform::Component* owner, std::function<void()> callback,
                                 float waitTime) {
    if (!owner || owner->isDestroyed() || !owner->gameObject()) return;
    platform::GameObject* obj = owner->gameObject();
    // Like a routine, nothing can start on a hidden object.
    if (!obj->activeInHierarchy() || obj->isDestroying()) return;
    DelayedActions::On(obj)->Add(std::move(callback), waitTime);
}

void Extension::ResetTransform(platform::GameObject* transform) {
    if (!transform) return;
    transform->localPosition = {0, 0, 0};
    transform->localScale = {1, 1, 1};
}

}  // namespace nebrix
