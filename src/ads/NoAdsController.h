#pragma once

// Shows the "no video right now" notice whenever a rewarded video cannot be shown.

#include "foundation/Singleton.h"
#include "platform/GameObject.h"
#include "platform/MakeOnce.h"

#include <functional>

namespace nebrix {

class NoAdsController : public Singleton<NoAdsController> {
    NEBRIX_CLASS(NoAdsController)
public:
    platform::Ref<platform::GameObject> popupNoAds;
    // Filled on its first showing (the scene builder sets this; it runs once).
    platform::MakeOnce makePopup;

    void OnEnable() override;
    void OnDisable() override;
    void Describe(platform::Describer& d) override;

    void ShowPopupNoAds();
    void ClickButtonOk();
};

}  // namespace nebrix
