/*
 * Fills content with one pooled cell per reward and gives the cells back to the pool on clearing.
 * ShowReward clears first, so each call replaces the list shown before.
 */
#include "rewards/PopupRewardController.h"

#include "foundation/PoolController.h"
#include "rewards/RewardUI.h"

#include "platform/Describer.h"

namespace nebrix {

const std::string* PopupRewardController::IconFor(Types::RewardType rewardType) const {
    return SpriteFor(rewardType);
}

void PopupRewardController::ShowReward(const std::vector<Reward>& list) {
    ClearContent();
    if (!content || !rewardUIPrefab) return;
    PoolController* pool = PoolController::Instance();
    for (const Reward& entry : list) {
        platform::GameObject* cell = pool->GetGameObject(rewardUIPrefab, {0, 0, 0}, {0, 0, 0});
        if (!cell) continue;
        cell->SetParent(content.get(), true);
        // A pooled cell may carry the scale and sibling place of its last use; moving each one to
        // the end keeps the cells in list order.
        cell->localScale = {1, 1, 1};
        cell->SetAsLastSibling();
        if (RewardUI* ui = cell->GetComponent<RewardUI>()) ui->SetUp(entry);
        cell->localPosition = {0, 0, 0};
    }
}

void PopupRewardController::ClearContent() {
    if (!content) return;
    // Gathered first, because releasing a cell while walking children() could change the list
    // being walked. Inactive children and those without a RewardUI are left alone.
    std::vector<platform::GameObject*> cells;
    for (platform::GameObject* child : content->children())
        if (child->activeSelf() && child->GetComponent<RewardUI>()) cells.push_back(child);
    PoolController* pool = PoolController::Instance();
    for (platform::GameObject* cell : cells) pool->ReleaseGameObject(cell);
}

void PopupRewardController::Describe(platform::Describer& d) {
    NEBRIX_DESCRIBE(d, content);
    d.Op("ShowReward", platform::Operation([this](const platform::CallArgs& a) {
             auto list = RewardsFromJson(a.At(0));
             if (!list)
                 throw platform::CallError(
                     "argument 1 must be an array of {\"rewardType\":N,\"quanity\":Q}");
             ShowReward(*list);
             return nlohmann::json();
         }));
    NEBRIX_OPS(d, ClearContent);
}

}  // namespace nebrix
