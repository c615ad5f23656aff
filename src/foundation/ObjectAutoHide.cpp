/*
 * OnEnable hands Extension a delayed SetActive(false) for the component's own object.
 */
#include "foundation/ObjectAutoHide.h"

#include "foundation/Extension.h"
#include "platform/GameObject.h"

namespace nebrix {

void ObjectAutoHide::Awake() {
    timeWait = WaitForSeconds{timeHide};
}

void ObjectAutoHide::OnEnable() {
    // A Ref rather than a raw pointer, so the callback can test it before use.
    platform::Ref<platform::GameObject> self(gameObject());
    Extension::StartDelayAction(
        this,
        [self] {
            if (self) self->SetActive(false);
        },
        timeWait.seconds);
}

}  // namespace nebrix
