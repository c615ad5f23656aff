#include "rewards/RewardBonusController.h"

#include "ads/AdsManager.h"
#include "foundation/Types.h"
#include "foundation/PopupHooks.h"
#include "online/AnalystManager.h"
#include "rewards/RewardBonusItem.h"
#include "rewards/RewardController.h"

#include "platform/Debug.h"
#include "platform/Describer.h"
#include "platform/Random.h"
#include "platform/Time.h"

#include <string>
#include <utility>

namespace nebrix {

void RewardBonusController::OnEnable() {
    StartRoutine(IEShuffle(platform::Time::time));
}

void RewardBonusController::OnDisable() {
    // Closing the panel ends its animations with it; a card caught mid-deal waits where it is.
    for (auto& deal : deals_)
        if (deal) deal->Kill();
    deals_.clear();
}

platform::Routine RewardBonusController::IEShuffle(double shownAt) {
    co_await platform::Wait(static_cast<float>(shownAt + kShuffleAt - platform::Time::time));
    RandomPositionReward();
}

std::vector<int> RewardBonusController::RandomPermutation(int n) {
    std::vector<int> p(n > 0 ? n : 0);
    for (int i = 0; i < n; ++i) p[i] = i;
    for (int i = 0; i < n; ++i) std::swap(p[i], p[platform::Random::Range(0, n)]);
    return p;
}

void RewardBonusController::RandomPositionReward() {
    const int n = static_cast<int>(listReward.size());
    if (listPosition.size() < listReward.size()) {
        platform::Debug::LogError("RewardBonusController: " + std::to_string(listPosition.size()) +
                                  " slots for " + std::to_string(n) + " cards, no deal");
        return;
    }
    std::vector<int> p = RandomPermutation(n);
    for (auto& deal : deals_)
        if (deal) deal->Kill();
    deals_.clear();
    const platform::Vec3 center =
        initRewardCenter ? initRewardCenter->localPosition : platform::Vec3{0, 0, 0};
    for (int i = 0; i < n; ++i) {
        platform::GameObject* card = listReward[i].get();
        platform::GameObject* slot = listPosition[p[i]].get();
        if (!card || !slot) continue;
        // The card's world place serves as a local target: the panel sits at the origin.
        const platform::Vec3 start = card->position();
        auto deal = platform::Tweens::MakeSequence();
        deal->Append(platform::Tweens::LocalMove(card, center, 0.2f));
        deal->Append(platform::Tweens::LocalMove(card, start, 0.5f));
        deal->Append(platform::Tweens::LocalMove(card, slot->localPosition, 0.5f)->OnComplete([i] {
            platform::Debug::Log(std::to_string(i) + " Move success");
        }));
        deals_.push_back(std::move(deal));
    }
}

void RewardBonusController::DecreaseRewardNum() {
    rewardNum -= 1;
    if (rewardNum == 0 && listButton) listButton->SetActive(true);
    UpdateSelectRewardTxt();
}

void RewardBonusController::ClickButtonAdsGetAll() {
    platform::Ref<RewardBonusController> self(this);
    PopupHooks::ShowPopupConfirm(
        [self] {
            if (self) self->WatchAdsConfirmed();
        },
        ConfirmType::WATCHADS,
        "Watch a video for " + std::to_string(kPicksForVideo) + " more picks?");
}

void RewardBonusController::WatchAdsConfirmed() {
    LogAnalytics(AdsEvent::AdsRewaredMoreRewardClick);
    if (!AdsManager::HasInstance()) return;
    platform::Ref<RewardBonusController> self(this);
    AdsManager::Instance()->ShowRewardVideoAds(
        [self] {
            if (self) {
                self->CallBackWatchVideoSuccess();
                return;
            }
            // The pick is gone (the scene changed while the video played): its three picks are
            // drawn as the cards would draw them and go straight to the record.
            LogAnalytics(AdsEvent::AdsRewaredMoreRewardSuccess);
            for (int i = 0; i < kPicksForVideo; ++i) CreditReward(RewardBonusItem::DrawReward());
        },
        [self] {
            if (self) self->CallBackWatchVideoFaild();
        });
}

void RewardBonusController::CallBackWatchVideoSuccess() {
    LogAnalytics(AdsEvent::AdsRewaredMoreRewardSuccess);
    rewardNum += kPicksForVideo;
    if (buttonGetAllAds) buttonGetAllAds->SetActive(false);
    UpdateSelectRewardTxt();
    if (listButton) listButton->SetActive(false);
}

// A failed or missing video leaves the picks as they were.
void RewardBonusController::CallBackWatchVideoFaild() {}

void RewardBonusController::ClickButtonOk() {
    gameObject()->SetActive(false);
}

void RewardBonusController::UpdateSelectRewardTxt() {
    if (SelectRewardTxt)
        SelectRewardTxt->text = "SELECT REWARD (" + std::to_string(rewardNum) + ")";
}

void RewardBonusController::Describe(platform::Describer& d) {
    NEBRIX_DESCRIBE(d, rewardNum, initRewardCenter, SelectRewardTxt, listButton, buttonGetAllAds);
    NEBRIX_OPS(d, DecreaseRewardNum, ClickButtonAdsGetAll, CallBackWatchVideoSuccess,
               CallBackWatchVideoFaild, ClickButtonOk, RandomPositionReward);
}

}  // namespace nebrix
