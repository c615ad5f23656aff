#pragma once

// The shared reward popup. Filling a cell is what credits its entry, so callers hand a list here
// and never credit it themselves. The popup is a plain object of the scene, shown at once and not
// through the popup registry.

#include "foundation/Singleton.h"
#include "platform/GameObject.h"
#include "platform/MakeOnce.h"
#include "platform/Template.h"
#include "rewards/Reward.h"

#include <functional>
#include <vector>

namespace nebrix {

// Adds one entry to the player record through its change operation, saving; raises that
// operation's event. A kind outside Gold..ItemDouble credits nothing.
void CreditReward(const Reward& reward);

class RewardController : public Singleton<RewardController> {
    NEBRIX_CLASS(RewardController)
public:
    platform::TemplatePtr rewardPrefab;
    platform::Ref<platform::GameObject> rewardContent;
    platform::Ref<platform::GameObject> popupReward;
    // What lies under popupReward (rewardContent among it) is made on the first showing (the
    // scene builder sets this; it runs once).
    platform::MakeOnce makePopup;

    void Describe(platform::Describer& d) override;

    void ShowPopupReward(const std::vector<Reward>& list);
    void ClearContent();
    void ClosePopup();
};

}  // namespace nebrix
