#pragma once

// The post-level pick: cards with hidden rewards are shuffled and dealt, and the player turns a
// limited number of them. Picks left carry over when the panel is shown again in the same scene.

#include "foundation/Singleton.h"
#include "platform/GameObject.h"
#include "platform/Routine.h"
#include "platform/Text.h"
#include "platform/Tween.h"

#include <cstdint>
#include <vector>

namespace nebrix {

class RewardBonusController : public Singleton<RewardBonusController> {
    NEBRIX_CLASS(RewardBonusController)
public:
    int32_t rewardNum = 3;
    std::vector<platform::Ref<platform::GameObject>> listReward;  // each carries a RewardBonusItem
    std::vector<platform::Ref<platform::GameObject>> listPosition;  // at least one per card
    platform::Ref<platform::GameObject> initRewardCenter;
    platform::Ref<platform::Text> SelectRewardTxt;
    platform::Ref<platform::GameObject> listButton;
    platform::Ref<platform::GameObject> buttonGetAllAds;

    void OnEnable() override;
    void OnDisable() override;
    void Describe(platform::Describer& d) override;

    void DecreaseRewardNum();
    void ClickButtonAdsGetAll();
    void CallBackWatchVideoSuccess();
    void CallBackWatchVideoFaild();
    void ClickButtonOk();
    void RandomPositionReward();

    // The deal order: starting from 0..n-1, each place in turn swaps with one drawn from the
    // whole range [0, n).
    static std::vector<int> RandomPermutation(int n);

    static constexpr double kShuffleAt = 3.0;
    static constexpr int kPicksForVideo = 3;

private:
    platform::Routine IEShuffle(double shownAt);
    void WatchAdsConfirmed();
    void UpdateSelectRewardTxt();

    std::vector<platform::SequencePtr> deals_;
};

}  // namespace nebrix
