/*
 * Schedules a hide of the owning object on each enable, through a Ref tested again when the delay
 * ends.
 */
#include "foundation/AutoDisable.h"

#include "foundation/Extension.h"
#include "platform/GameObject.h"
#include "platform/Handle.h"

namespace nebrix {

void AutoDisable::OnEnable() {
    platform::Ref<platform::GameObject> self(gameObject());
    Extension::StartDelayAction(
        this,
        [self] {
            if (self) self->SetActive(false);
        },
        releaseTime);
}

}  // namespace nebrix
