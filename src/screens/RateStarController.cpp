/*
 * Takes one star rating per showing of the popup and plays out the result as a chain of delayed
 * actions: the chosen stars light in turn, the gift is granted, then the rating panel gives way to
 * the thank-you panel. OnEnable resets the guard and the panels, and RateStar drives the rest. A
 * rating of five ends by opening the store page as well.
 */
#include "screens/RateStarController.h"

#include "foundation/Extension.h"
#include "online/AnalystManager.h"
#include "player/PlayerData.h"

#include "platform/App.h"
#include "platform/Describer.h"
#include "platform/Device.h"
#include "platform/Settings.h"

namespace nebrix {

namespace {
const platform::Color kUnlit = platform::Color::Rgb255(70, 70, 110);
}

std::string RateStarController::StoreUrl() {
    return platform::Settings::GetString(
        "storeUrl", "market://details?id=" + platform::Device::AppIdentifier());
}

void RateStarController::OnEnable() {
    // Each showing starts afresh: the rating panel with no star lit.
    rating_ = false;
    for (auto& s : stars)
        if (s) s->color = kUnlit;
    if (popupRate) popupRate->SetActive(true);
    if (popupThank) popupThank->SetActive(false);
}

// With star = 3 the stars light at 0.05, 0.10 and 0.15 s, the gift is due at 0.15 s and the
// thank-you panel at 0.45 s.
void RateStarController::RateStar(int star) {
    // A second tap while the stars light would give the gift twice for one rating.
    if (rating_ || star < 1 || star > int(stars.size())) return;
    rating_ = true;
    if (AnalystManager::HasInstance())
        AnalystManager::Instance()->LogEvent("RateStar_" + std::to_string(star));
    for (int i = 0; i < star; ++i) {
        // Captured by value, since the action runs after this loop and its locals are gone.
        platform::Ref<platform::Image> s = stars[i];
        Extension::StartDelayAction(
            this,
            [s] {
                if (s) s->color = platform::Color::White();
            },
            kStarStep * float(i + 1));
    }
    platform::Ref<RateStarController> self(this);
    Extension::StartDelayAction(
        this,
        [self, star] {
            if (!self) return;
            if (PlayerData::HasInstance()) {
                PlayerData::Instance()->ChangePlayerRocket(kRocketGift, true);
                PlayerData::Instance()->ChangePlayerWild(kWildGift, true);
            }
            // Started from inside the gift action, so kThankDelay counts from the moment the gift
            // is given.
            Extension::StartDelayAction(
                self.get(),
                [self, star] {
                    if (!self) return;
                    if (self->popupRate) self->popupRate->SetActive(false);
                    if (self->popupThank) self->popupThank->SetActive(true);
                    if (star == 5) platform::App::OpenURL(StoreUrl());
                },
                kThankDelay);
        },
        kStarStep * float(star));
}

void RateStarController::Describe(platform::Describer& d) {
    NEBRIX_DESCRIBE(d, popupRate, popupThank);
    std::vector<bool> lit;
    // kUnlit has red and green at 70/255, about 0.27, so the 0.99 threshold tells a lit white star
    // from it.
    for (auto& s : stars) lit.push_back(s && s->color.r > 0.99f && s->color.g > 0.99f);
    d.Value("litStars", lit);
    d.Value("storeUrl", StoreUrl());
    d.Op("RateStar", platform::Operation([this](const platform::CallArgs& a) {
             RateStar(a.Int(0));
             return nlohmann::json();
         }));
}

}  // namespace nebrix
