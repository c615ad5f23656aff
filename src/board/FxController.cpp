#include "board/FxController.h"

#include "foundation/PoolController.h"
#include "platform/Describer.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Tween.h"

namespace nebrix {

void FxController::Describe(platform::Describer& d) {
    NEBRIX_DESCRIBE(d, nebrixHole, wildFx);
}

void FxController::CreateRocketExplosion(platform::Vec3 position) {
    if (!rocketExplosionPrefab) return;
    platform::GameObject* go = PoolController::Instance()->GetGameObject(
        rocketExplosionPrefab, position, platform::Vec3{});
    if (!go) return;
    go->SetParent(gameObject());
    go->SetPosition(position);
    // A quick bloom that fades as it grows; the template hands itself back to the pool after.
    platform::Tweens::Kill(go);
    go->localScale = {0.3f, 0.3f, 1};
    // Each burst turned differently, without drawing from the game's seeded random numbers.
    static int bursts = 0;
    go->localEulerAngles.z = float((++bursts * 137) % 360);
    platform::Tweens::Scale(go, 1.35f, 0.45f)->SetEase(platform::Ease::OutCubic);
    if (auto* img = go->GetComponent<platform::Image>()) {
        img->color.a = 1;
        platform::Tweens::Fade(img, 0, 0.3f)->SetDelay(0.2f)->SetEase(platform::Ease::InQuad);
    }
}

void FxController::ActiveNebrixHole() {
    if (!nebrixHole) return;
    nebrixHole->SetActive(true);
    // The hole opens out of nothing and keeps turning while it swallows.
    platform::GameObject* hole = nebrixHole.get();
    platform::Tweens::Kill(hole);
    hole->localScale = {0.1f, 0.1f, 1};
    hole->localEulerAngles.z = 0;
    platform::Tweens::Scale(hole, 1.f, 0.35f)->SetEase(platform::Ease::OutBack);
    platform::Tweens::LocalRotate(hole, {0, 0, -1440}, 6.f, platform::RotateMode::BeyondFull)
        ->SetEase(platform::Ease::Linear);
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
