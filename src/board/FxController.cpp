#include "board/FxController.h"

#include "foundation/PoolController.h"
#include "platform/Describer.h"
#include "platform/GameObject.h"

namespace nebrix {

void FxController::Describe(platform::Describer& d) {
    d.Object("nebrixHole", nebrixHole);
    d.Object("wildFx", wildFx);
}

void FxController::CreateRocketExplosion(platform::Vec3 position) {
    if (!rocketExplosionPrefab) return;
    platform::GameObject* go = PoolController::Instance()->GetGameObject(
        rocketExplosionPrefab, position, platform::Vec3{});
    if (!go) return;
    go->SetParent(gameObject());
    go->SetPosition(position);
}

void FxController::ActiveNebrixHole() {
    if (nebrixHole) nebrixHole->SetActive(true);
}
void FxController::HiddenNebrixHole() {
    if (nebrixHole) nebrixHole->SetActive(false);
}
void FxController::ShowWildFx() {
    if (wildFx) wildFx->SetActive(true);
}
void FxController::HiddenWildFx() {
    if (wildFx && wildFx->activeSelf()) wildFx->SetActive(false);
}

}  // namespace nebrix
