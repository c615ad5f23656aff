#include "scenes/RewardPickPanel.h"

#include "scenes/SceneKit.h"

namespace nebrix {

using namespace scenekit;

platform::GameObject* BuildRewardPick(platform::GameObject* hud) {
    platform::Image* pick = AddImage("RewardBonusController", hud, "panel", 0, 0, 900, 600);
    AddLabel("Title", pick->gameObject(), "CHOOSE YOUR REWARD", 52, 0, 220, 860, 80)->bold = true;
    pick->gameObject()->SetActive(false);
    return pick->gameObject();
}

}  // namespace nebrix
