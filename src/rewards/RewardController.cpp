#include "rewards/RewardController.h"

#include "foundation/PoolController.h"
#include "foundation/SoundManager.h"
#include "player/PlayerData.h"
#include "rewards/RewardItem.h"

#include "platform/Debug.h"
#include "platform/Describer.h"

namespace nebrix {

using RT = Types::RewardType;

void CreditReward(const Reward& reward) {
    PlayerData* data = PlayerData::Instance();
    const int q = reward.quanity;
    switch (reward.rewardType) {
        case RT::Gold:
            data->ChangePlayerGold(q, true);
            return;
        case RT::Crystal:
            data->ChangePlayerCrystal(q, true);
            return;
        case RT::CardRocket:
            data->ChangePlayerRocket(q, true);
            return;
        case RT::CardWild:
            data->ChangePlayerWild(q, true);
            return;
        case RT::CardNebrix:
            data->ChangePlayerNebrix(q, true);
            return;
        case RT::ItemClearBomb:
            data->ChangePlayerBoosterClearBomb(q, true);
            return;
        case RT::ItemClearUpDown:
            data->ChangePlayerBoosterClearUpDown(q, true);
            return;
        case RT::ItemSee:
            data->ChangePlayerBoosterSee(q, true);
            return;
        // The unlock item lives under the clear-lock counter.
        case RT::ItemUnlock:
            data->ChangePlayerBoosterClearLock(q, true);
            return;
        case RT::ItemLucky:
            data->ChangePlayerBoosterLucky(q, true);
            return;
        case RT::SpinTicket:
            data->ChangePlayerSpinTicket(q, true);
            return;
        case RT::ItemDouble:
            data->ChangePlayerBoosterDouble(q, true);
            return;
    }
    platform::Debug::LogWarning("Reward: no counter for reward type " +
                                std::to_string(int32_t(reward.rewardType)));
}

void RewardController::ShowPopupReward(const std::vector<Reward>& list) {
    makePopup();
    ClearContent();
    if (!rewardContent || !rewardPrefab)
        platform::Debug::LogError("RewardController: no reward cells to fill; crediting directly");
    PoolController* pool = PoolController::Instance();
    for (const Reward& entry : list) {
        platform::GameObject* cell =
            rewardContent ? pool->GetGameObject(rewardPrefab, {0, 0, 0}, {0, 0, 0}) : nullptr;
        RewardItem* item = cell ? cell->GetComponent<RewardItem>() : nullptr;
        if (!item) {
            // Whatever is wrong with the popup, the goods were promised: credit them anyway.
            if (cell) pool->ReleaseGameObject(cell);
            CreditReward(entry);
            continue;
        }
        cell->SetParent(rewardContent.get(), true);
        cell->localScale = {1, 1, 1};
        cell->SetAsLastSibling();
        item->SetUp(entry);
        cell->localPosition = {0, 0, 0};
    }
    if (SoundManager::HasInstance())
        SoundManager::Instance()->PlaySound(SoundType::SoundName::ReceiveReward, 0.5f);
    if (popupReward) popupReward->SetActive(true);
}

void RewardController::ClearContent() {
    if (!rewardContent) return;
    std::vector<RewardItem*> cells;
    for (platform::GameObject* child : rewardContent->children())
        if (child->activeSelf())
            if (RewardItem* item = child->GetComponent<RewardItem>()) cells.push_back(item);
    PoolController* pool = PoolController::Instance();
    for (RewardItem* item : cells) pool->ReleaseGameObject(item->gameObject());
}

void RewardController::ClosePopup() {
    if (popupReward) popupReward->SetActive(false);
}

void RewardController::Describe(platform::Describer& d) {
    using platform::CallArgs;
    NEBRIX_DESCRIBE(d, rewardContent, popupReward);
    d.Op("ShowPopupReward", platform::Operation([this](const CallArgs& a) {
             auto list = RewardsFromJson(a.At(0));
             if (!list)
                 throw platform::CallError(
                     "argument 1 must be an array of {\"rewardType\":N,\"quanity\":Q}");
             ShowPopupReward(*list);
             return nlohmann::json();
         }));
    NEBRIX_OPS(d, ClearContent, ClosePopup);
}

}  // namespace nebrix
