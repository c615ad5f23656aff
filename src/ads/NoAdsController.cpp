/*
 * Listens for the failed-reward event while enabled and answers it by bringing up a popup, which
 * ClickButtonOk hides again.
 */
#include "ads/NoAdsController.h"

#include "foundation/EventManager.h"

#include "platform/Describer.h"

namespace nebrix {

namespace {
constexpr std::string_view kShowOp = "ShowPopupNoAds";
}

void NoAdsController::OnEnable() {
    platform::Ref<NoAdsController> self(this);
    EventManager::AddListener(GameEvent::ShowAdsRewardFaild,
                              Listener{this, kShowOp, [self] {
                                           if (self) self->ShowPopupNoAds();
                                       }});
}

void NoAdsController::OnDisable() {
    // The callback is empty here, so the owner and kShowOp have to stay the same as in OnEnable
    // for the listener to be matched.
    EventManager::RemoveListener(GameEvent::ShowAdsRewardFaild, Listener{this, kShowOp, {}});
}

void NoAdsController::ShowPopupNoAds() {
    // Must run before the null test, since the first showing is what fills popupNoAds.
    makePopup();
    if (!popupNoAds) return;
    popupNoAds->SetActive(true);
    // Over whatever asked for the video (a confirmation, the reward pick).
    popupNoAds->SetAsLastSibling();
}

void NoAdsController::ClickButtonOk() {
    if (popupNoAds) popupNoAds->SetActive(false);
}

void NoAdsController::Describe(platform::Describer& d) {
    NEBRIX_DESCRIBE(d, popupNoAds);
    NEBRIX_OPS(d, ShowPopupNoAds, ClickButtonOk);
}

}  // namespace nebrix
