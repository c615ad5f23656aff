#pragma once

// What opens when the player arrives in Home: the milestone of the level they are on, once per
// installation, or after the table's Next button the level-select popup.

#include "foundation/Singleton.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace nebrix {

class LevelReward : public Singleton<LevelReward> {
    NEBRIX_CLASS(LevelReward)
public:
    const std::array<int32_t, 6> levelReward{3, 7, 10, 12, 15, 20};
    platform::Ref<platform::GameObject> rewardLevel_3, rewardLevel_7, rewardLevel_10,
        rewardLevel_15, rewardLevel_20;
    platform::Ref<platform::GameObject> rateStar;  // the level-12 milestone
    std::vector<platform::Ref<platform::GameObject>> listPopupReward;

    void Describe(platform::Describer& d) override;

    void OpenPopup();
    void OpenRewardLevel(int32_t level);
    void OpenContinueLevel();
    void CloseAllPopupReward();
    bool CheckIsRewardLevel(int32_t level) const;

    static std::string PrefKey(int32_t level);
    static constexpr float kDelay = 0.5f;
    static constexpr float kRecheck = 0.25f;

private:
    void ShowWhenClear(platform::Ref<platform::GameObject> popup);
    void ShowWhenClearAfter(platform::Ref<platform::GameObject> popup, float seconds);
};

}  // namespace nebrix
