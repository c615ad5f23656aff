/*
 * Carries one quest's progress from the player's record to its row and pays the reward against a
 * claim flag. SetUpLayout fetches and labels the row; Check copies the counter of questType into
 * currentTarget and redraws, or hands over to ShowReceived once the flag is set. ClickClaim sets
 * the flag, pays, redraws and saves. questID selects the flag, so it must be right for today's
 * list before any of these checks.
 */
#include "rewards/QuestItem.h"

#include "boosters/ItemManager.h"
#include "foundation/Extension.h"
#include "foundation/PoolController.h"
#include "player/PlayerData.h"
#include "rewards/QuestLayout.h"
#include "rewards/RewardController.h"

#include "platform/Describer.h"
#include "platform/Image.h"

#include <array>
#include <utility>

namespace nebrix {

std::string QuestItem::TitleFor(Types::QuestType type, int32_t target) {
    // The order follows the numbers of QuestType, so a new kind needs its pair at the matching
    // place and a wider range check below.
    static const std::array<std::pair<const char*, const char*>, 18> kTitles = {{
        {"Earn ", " by clear card in game"},
        {"Earn ", " Crystal in game"},
        {"Clear ", " Normal Card in game"},
        {"Spin ", " Times"},
        {"Clear ", " Black Card"},
        {"Clear ", " Red Card"},
        {"Use Wild Card ", " times"},
        {"Use Rocket Card ", " times"},
        {"Use Nebrix Card ", " times"},
        {"Clear ", " Club Cards"},
        {"Clear ", " Spade Cards"},
        {"Clear ", " Diamond Cards"},
        {"Clear ", " Heart Cards"},
        {"Clear ", " Lock Cards"},
        {"Clear ", " Bomb Cards"},
        {"Clear ", " Up Cards"},
        {"Clear ", " Down Cards"},
        {"Watch Video Reward ", " Times"},
    }};
    const int n = static_cast<int>(type);
    if (n < 1 || n > 18) return "";
    // Kinds count from 1 and the table from 0: kind 4 with target 5 takes entry 3 and gives "Spin
    // 5 Times".
    return std::string(kTitles[n - 1].first) + std::to_string(target) + kTitles[n - 1].second;
}

bool QuestItem::Claimed() const {
    if (!PlayerData::HasInstance()) return false;
    const auto& flags = PlayerData::Instance()->player.currentQuestStatus;
    // Missing flags or a position outside them read as not claimed; ClickClaim repeats the range
    // test before it writes.
    return flags && questID >= 0 && questID < static_cast<int>(flags->size()) && (*flags)[questID];
}

void QuestItem::SetUpLayout() {
    // The row is labelled once, so a later change of title, icon or quantity would not show; only
    // progress is redrawn by Check.
    if (questLayout) return;
    if (!questLayoutPrefab) return;
    platform::GameObject* row =
        PoolController::Instance()->GetGameObject(questLayoutPrefab, {0, 0, 0}, {0, 0, 0});
    if (!row) return;
    row->SetParent(gameObject());
    Extension::ResetTransform(row);
    questLayout = row->GetComponent<QuestLayout>();
    if (!questLayout) return;
    questLayout->questItem = this;
    const std::string title = TitleFor(questType, target);
    if (!title.empty() && questLayout->questTitle) questLayout->questTitle->text = title;
    const int r = static_cast<int>(rewardType);
    if (questLayout->rewardIcon && r >= 1 && r <= 12)
        questLayout->rewardIcon->sprite = ItemManager::Instance()->IconFor(rewardType);
    if (questLayout->rewardQuantityTxt)
        questLayout->rewardQuantityTxt->text = "x" + std::to_string(rewardQuantity);
}

void QuestItem::ShowReceived() {
    if (!questLayout) return;
    if (questLayout->btnClaim) {
        questLayout->btnClaim->interactable = false;
        questLayout->btnClaim->gameObject()->SetActive(false);
    }
    if (questLayout->completeIcon) questLayout->completeIcon->SetActive(true);
    // Shows the target on both sides, because Check comes here before reading the counter: a
    // target of 5 reads 5/5 whatever was counted.
    if (questLayout->processTxt)
        questLayout->processTxt->text = std::to_string(target) + "/" + std::to_string(target);
    if (questLayout->process) questLayout->process->fillAmount = 1;
}

void QuestItem::Check() {
    if (Claimed()) {
        ShowReceived();
        return;
    }
    if (PlayerData::HasInstance()) {
        auto& counters = PlayerData::Instance()->player.questTarget;
        // A kind without a counter leaves currentTarget as it was.
        if (counters)
            if (int32_t* c = counters->Counter(static_cast<int>(questType))) currentTarget = *c;
    }
    const bool done = currentTarget >= target;
    // Capped for display: 7 counted against 5 shows 5/5 and a full bar, while 3 shows 3/5 and a
    // fill of 0.6.
    if (done) currentTarget = target;
    if (!questLayout) return;
    if (questLayout->btnClaim) {
        // Brings back the button that ShowReceived hid, since the same row serves again when the
        // quest returns in a later list.
        questLayout->btnClaim->gameObject()->SetActive(true);
        questLayout->btnClaim->interactable = done;
        // An unfinished quest's button reads as off, not as a press that does nothing.
        if (auto* plate = questLayout->btnClaim->gameObject()->GetComponent<platform::Image>())
            plate->sprite = done ? "button_green" : "button_grey";
    }
    if (questLayout->completeIcon) questLayout->completeIcon->SetActive(false);
    if (questLayout->processTxt)
        questLayout->processTxt->text =
            std::to_string(currentTarget) + "/" + std::to_string(target);
    // A zero target would divide by zero; it counts as done from the start.
    if (questLayout->process)
        questLayout->process->fillAmount =
            target > 0 ? static_cast<float>(currentTarget) / static_cast<float>(target) : 1.f;
}

// Updates currentTarget without capping it or drawing, so it also works before the row exists.
bool QuestItem::CheckCanClaim() {
    if (Claimed()) return false;
    if (PlayerData::HasInstance()) {
        auto& counters = PlayerData::Instance()->player.questTarget;
        if (counters)
            if (int32_t* c = counters->Counter(static_cast<int>(questType))) currentTarget = *c;
    }
    return currentTarget >= target;
}

void QuestItem::ClickClaim() {
    // A second press (or a scripted call) on a received or unfinished quest pays nothing.
    if (!CheckCanClaim() || !PlayerData::HasInstance()) return;
    auto& flags = PlayerData::Instance()->player.currentQuestStatus;
    // Without a flag to set, nothing is paid, since the claim could not be remembered.
    if (!flags || questID < 0 || questID >= static_cast<int>(flags->size())) return;
    (*flags)[questID] = true;
    // The flag is already set here, so a second claim arriving during the payout fails
    // CheckCanClaim.
    RewardController::Instance()->ShowPopupReward({{rewardType, rewardQuantity}});
    Check();
    PlayerData::Instance()->SetPlayerData();
}

void QuestItem::Describe(platform::Describer& d) {
    NEBRIX_DESCRIBE(d, target, rewardQuantity, questID, currentTarget);
    d.Value("questType", static_cast<int>(questType));
    d.Value("rewardType", static_cast<int>(rewardType));
    d.Value("title", TitleFor(questType, target));
    // Uses the last copied progress instead of CheckCanClaim, so describing the item changes
    // nothing; it can lag behind the counter until the next check.
    d.Value("canClaim", !Claimed() && currentTarget >= target);
    d.Value("claimed", Claimed());
    NEBRIX_OPS(d, SetUpLayout, Check, ClickClaim);
}

}  // namespace nebrix
