/*
 * Schedules the object's return to the pool on each enable, taking the wait from the cached entry
 * for timeRelease and testing the object's Ref again before the release.
 */
#include "foundation/AutoRelease.h"

#include "foundation/Extension.h"
#include "foundation/PoolController.h"
#include "foundation/WaitForSecondCache.h"
#include "platform/GameObject.h"

namespace nebrix {

void AutoRelease::OnEnable() {
    platform::Ref<platform::GameObject> self(gameObject());
    Extension::StartDelayAction(
        this,
        [self] {
            if (self) PoolController::Instance()->ReleaseGameObject(self.get(), false);
        },
        WaitForSecondCache::GetWFSCache(timeRelease)->seconds);
}

}  // namespace nebrix
