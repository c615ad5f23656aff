#pragma once

// The rating popup: the stars light one after another, the gift is given on every rating, and
// five stars lead to the store page.

#include "platform/Component.h"
#include "platform/Image.h"

#include <string>
#include <vector>

namespace nebrix {

class RateStarController : public platform::Component {
    NEBRIX_CLASS(RateStarController)
public:
    std::vector<platform::Ref<platform::Image>> stars;  // first star first
    platform::Ref<platform::GameObject> popupRate, popupThank;

    void OnEnable() override;
    void Describe(platform::Describer& d) override;

    void RateStar(int star);
    // The store page: the "storeUrl" setting, by default the app's page in the store app.
    static std::string StoreUrl();

    static constexpr float kStarStep = 0.05f, kThankDelay = 0.3f;
    static constexpr int kRocketGift = 3, kWildGift = 3;

private:
    bool rating_ = false;
};

}  // namespace nebrix
