/*
 * Runs a callback later through a routine started on the owner component, and resets an object's
 * local placement.
 */
#include "foundation/Extension.h"

#include "platform/GameObject.h"
#include "platform/Routine.h"

namespace nebrix {
namespace {

// The callback is taken by value so that the routine's own frame keeps it alive across the wait; a
// reference would dangle once StartDelayAction had returned.
platform::Routine DelayThenCall(std::function<void()> callback, float waitTime) {
    co_await platform::Wait(waitTime);
    if (callback) callback();
}

}  // namespace

void Extension::StartDelayAction(platform::Component* owner, std::function<void()> callback,
                                 float waitTime) {
    if (!owner || owner->isDestroyed() || !owner->gameObject()) return;
    platform::GameObject* obj = owner->gameObject();
    // Like a routine, nothing can start on a hidden object.
    if (!obj->activeInHierarchy() || obj->isDestroying()) return;
    owner->StartRoutine(DelayThenCall(std::move(callback), waitTime));
}

void Extension::ResetTransform(platform::GameObject* transform) {
    if (!transform) return;
    transform->localPosition = {0, 0, 0};
    transform->localScale = {1, 1, 1};
}

}  // namespace nebrix
