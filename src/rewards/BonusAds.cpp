#include "rewards/BonusAds.h"

#include "ads/AdsManager.h"
#include "foundation/GameConfig.h"
#include "foundation/PopupHooks.h"
#include "online/AnalystManager.h"
#include "rewards/BonusWait.h"
#include "rewards/RewardController.h"

#include "platform/Clock.h"
#include "platform/Debug.h"
#include "platform/Describer.h"

namespace nebrix {

using RT = Types::RewardType;

std::string_view BonusAds::KeyFor(RT type) {
    if (type == RT::Gold) return GameConfig::LAST_TIME_RECEIVE_GOLD_BONUS_ADS;
    if (type == RT::Crystal) return GameConfig::LAST_TIME_RECEIVE_CTYSTAL_BONUS_ADS;
    return {};
}

void BonusAds::Awake() {
    if (Key().empty())
        platform::Debug::LogError(
            "BonusAds: a video offer pays gold or crystals only; offer of "
            "kind " +
            std::to_string(static_cast<int>(rewardType)) + " stays shut");
}

void BonusAds::LoadLastTime() {
    // An unsupported kind has no key and never opens: it would otherwise pay without a wait.
    lastTime = Key().empty() ? platform::Clock::Now() : BonusWait::ReadOrSeed(Key());
}

void BonusAds::SaveLastTime(platform::DateTime at) {
    if (!Key().empty()) BonusWait::Store(Key(), at);
}

std::optional<platform::DateTime> BonusAds::PeekLastTime() const {
    if (Key().empty()) return platform::Clock::Now();
    return BonusWait::Read(Key());
}

nlohmann::ordered_json BonusAds::Snapshot() const {
    nlohmann::ordered_json j = BonusOffer::Snapshot();
    j["rewardType"] = static_cast<int>(rewardType);
    j["numOfReward"] = numOfReward;
    j["key"] = std::string(Key());
    return j;
}

void BonusAds::Pay() {
    // An unsupported kind never opens, whatever its wait says.
    if (Key().empty()) return;
    platform::Ref<BonusAds> self(this);
    PopupHooks::ShowPopupConfirm(
        [self] {
            if (self) self->WatchConfirmed();
        },
        ConfirmType::WATCHADS, "Watch a video for " + RewardText(rewardType, numOfReward) + "?");
}

void BonusAds::WatchConfirmed() {
    const bool crystal = rewardType == RT::Crystal;
    LogAnalytics(crystal ? AdsEvent::AdsRewardFreeCrystalClick : AdsEvent::AdsRewardFreeGoldClick);
    if (!AdsManager::HasInstance()) return;
    platform::Ref<BonusAds> self(this);
    const Reward entry{rewardType, numOfReward};
    const std::string offerKey(Key());
    AdsManager::Instance()->ShowRewardVideoAds(
        [self, entry, offerKey, crystal] {
            if (self) {
                self->CallBackSuccess();
                return;
            }
            // The offer is gone (its scene closed under the video): the watched video still pays,
            // straight into the record, and the wait starts as it would have.
            platform::Debug::Log("call back success");
            LogAnalytics(crystal ? AdsEvent::AdsRewardFreeCrystalSuccess
                                 : AdsEvent::AdsRewardFreeGoldSuccess);
            BonusWait::Store(offerKey, platform::Clock::Now());
            CreditReward(entry);
        },
        [self] {
            if (self) self->CallBackFaild();
        });
}

void BonusAds::CallBackSuccess() {
    platform::Debug::Log("call back success");
    LogAnalytics(rewardType == RT::Crystal ? AdsEvent::AdsRewardFreeCrystalSuccess
                                           : AdsEvent::AdsRewardFreeGoldSuccess);
    StartWaitAndShow({rewardType, numOfReward});
}

// A failed video grants nothing and leaves the wait as it was.
void BonusAds::CallBackFaild() {
    platform::Debug::Log("Faild Show Ads");
}

void BonusAds::Describe(platform::Describer& d) {
    BonusOffer::Describe(d);
    NEBRIX_DESCRIBE(d, rewardType, numOfReward);
    d.Value("key", std::string(Key()));
    NEBRIX_OPS(d, CallBackSuccess, CallBackFaild);
}

}  // namespace nebrix
