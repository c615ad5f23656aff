#pragma once

// A second, display-only reward list with its own icons. It credits nothing, plays nothing and
// shows no popup; no flow of the game uses it yet.

#include "boosters/RewardSprites.h"
#include "foundation/Singleton.h"
#include "foundation/Types.h"
#include "platform/GameObject.h"
#include "platform/Template.h"
#include "rewards/Reward.h"

#include <string>
#include <vector>

namespace nebrix {

class PopupRewardController : public Singleton<PopupRewardController>, public RewardSprites {
    NEBRIX_CLASS(PopupRewardController)
public:
    platform::TemplatePtr rewardUIPrefab;
    platform::Ref<platform::GameObject> content;

    void Describe(platform::Describer& d) override;

    void ShowReward(const std::vector<Reward>& list);
    void ClearContent();

    // This list's own icon of a kind; null for an undeclared kind (the icon is left as it is).
    const std::string* IconFor(Types::RewardType rewardType) const;
};

}  // namespace nebrix
