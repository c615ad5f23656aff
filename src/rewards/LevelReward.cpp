/*
 * Decides what greets the player on arrival and hands out level milestones. OpenPopup looks at the
 * current level: an unclaimed milestone is marked in the preferences and passed to
 * OpenRewardLevel, while other levels go on to OpenContinueLevel. Milestone popups wait for a
 * delay and then for a clear screen, rechecking until no popup is shown.
 */
#include "rewards/LevelReward.h"

#include "foundation/Extension.h"
#include "foundation/GameConfig.h"
#include "foundation/PopupHooks.h"
#include "player/GameManager.h"
#include "player/PlayerData.h"

#include "platform/Describer.h"
#include "platform/Prefs.h"

#include <algorithm>

namespace nebrix {

// One key per level, so level 7 gets the configured prefix followed by "_7".
std::string LevelReward::PrefKey(int32_t level) {
    return std::string(GameConfig::REWARD_LEVEL) + "_" + std::to_string(level);
}

bool LevelReward::CheckIsRewardLevel(int32_t level) const {
    return std::find(levelReward.begin(), levelReward.end(), level) != levelReward.end();
}

void LevelReward::OpenPopup() {
    if (!PlayerData::HasInstance()) return;
    const int32_t level = PlayerData::Instance()->player.level;
    // On the milestone path continuePlay is left untouched, so a pending request to continue
    // survives until OpenContinueLevel runs.
    if (!CheckIsRewardLevel(level) || platform::Prefs::HasKey(PrefKey(level))) {
        OpenContinueLevel();
        return;
    }
    // The mark goes first, so a milestone is never handed out twice whatever happens next.
    platform::Prefs::SetInt(PrefKey(level), 1);
    OpenRewardLevel(level);
}

// Neither checks nor sets the claimed mark; that is OpenPopup's part, so a direct call grants
// again.
void LevelReward::OpenRewardLevel(int32_t level) {
    PlayerData* data = PlayerData::HasInstance() ? PlayerData::Instance() : nullptr;
    platform::Ref<platform::GameObject> popup;
    // The cases must cover levelReward: a listed level without a case would be marked as claimed
    // and show nothing.
    switch (level) {
        case 3:
            popup = rewardLevel_3;
            break;
        case 7:
            // Items are credited here at once, not when the popup appears. Without player data the
            // credit is skipped but the popup still comes.
            if (data) data->ChangePlayerRocket(1, true);
            popup = rewardLevel_7;
            break;
        case 10:
            if (data) data->ChangePlayerNebrix(1, true);
            popup = rewardLevel_10;
            break;
        case 12:
            popup = rateStar;
            break;
        case 15:
            if (data) {
                data->ChangePlayerWild(1, true);
                data->ChangePlayerGold(3000, true);
            }
            popup = rewardLevel_15;
            break;
        case 20:
            if (data) {
                data->ChangePlayerRocket(1, true);
                data->ChangePlayerNebrix(1, true);
                data->ChangePlayerWild(1, true);
            }
            popup = rewardLevel_20;
            break;
        default:
            return;
    }
    ShowWhenClearAfter(popup, kDelay);
}

void LevelReward::ShowWhenClearAfter(platform::Ref<platform::GameObject> popup, float seconds) {
    // The action runs later, so it holds a Ref and tests it before use instead of relying on a
    // bare this.
    platform::Ref<LevelReward> self(this);
    Extension::StartDelayAction(
        this,
        [self, popup] {
            if (self) self->ShowWhenClear(popup);
        },
        seconds);
}

void LevelReward::ShowWhenClear(platform::Ref<platform::GameObject> popup) {
    // A popup opened meanwhile keeps the screen; the milestone shows once it is closed.
    if (!PopupHooks::ShownPopups().empty()) {
        // If another popup closes 0.6 s after the call, the checks at about 0.5 s and 0.75 s find
        // the screen taken, then clear.
        ShowWhenClearAfter(popup, kRecheck);
        return;
    }
    if (popup) popup->SetActive(true);
}

void LevelReward::OpenContinueLevel() {
    CloseAllPopupReward();
    if (!GameManager::HasInstance() || !GameManager::Instance()->continuePlay) return;
    // Cleared before the delay, so a second call meanwhile does not queue the level selection
    // twice.
    GameManager::Instance()->continuePlay = false;
    Extension::StartDelayAction(
        this, [] { PopupHooks::OpenPopup(PopupName::SELECTLEVEL); }, kDelay);
}

void LevelReward::CloseAllPopupReward() {
    // Empty slots in the list are skipped.
    for (auto& p : listPopupReward)
        if (p) p->SetActive(false);
}

void LevelReward::Describe(platform::Describer& d) {
    NEBRIX_DESCRIBE(d, rewardLevel_3, rewardLevel_7, rewardLevel_10, rewardLevel_15, rewardLevel_20,
                    rateStar);
    d.Value("levelReward", levelReward);
    NEBRIX_OPS(d, OpenPopup, OpenContinueLevel, CloseAllPopupReward);
    d.Op("OpenRewardLevel", platform::Operation([this](const platform::CallArgs& a) {
             OpenRewardLevel(a.Int(0));
             return nlohmann::json();
         }));
    d.Op("CheckIsRewardLevel", platform::Operation([this](const platform::CallArgs& a) {
             return nlohmann::json(CheckIsRewardLevel(a.Int(0)));
         }));
}

}  // namespace nebrix
