#pragma once

// Shows the "no video right now" notice whenever a rewarded video cannot be shown.

#include "foundation/Singleton.h"
#include "platform/GameObject.h"

namespace nebrix {

class NoAdsController : public Singleton<NoAdsController> {
    NEBRIX_CLASS(NoAdsController)
public:
    platform::Ref<platform::GameObject> popupNoAds;

    void OnEnable() override;
    void OnDisable() override;
    void Describe(platform::Describer& d) override;

    void ShowPopupNoAds();
    void ClickButtonOk();
};

}  // namespace nebrix
