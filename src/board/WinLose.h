#pragma once

// The figures of the win or lose panel; it fills itself in each time its panel is shown.

#include "platform/Component.h"
#include "platform/Text.h"

namespace nebrix {

class WinLose : public platform::Component {
    NEBRIX_CLASS(WinLose)
public:
    platform::Ref<platform::Text> levelTxt, timeTxt, goldTxt, goldBonusTxt, totalGoldTxt;

    void OnEnable() override;
    void Describe(platform::Describer& d) override;

    void SetUp(int level, int time, int gold, int goldBonus);
};

}  // namespace nebrix
