#include "rewards/BonusGoldTime.h"

#include "rewards/BonusWait.h"
#include "rewards/RewardController.h"

#include "platform/Describer.h"

namespace nebrix {

void BonusGoldTime::LoadLastTime() {
    minutestReceiveGold = GameConfig::MIN_CAN_RECEIVE_GOLD_BONUS;
    lastTime = BonusWait::ReadOrSeed(GameConfig::LAST_TIME_RECEIVE_GOLD_BONUS);
}

void BonusGoldTime::SaveLastTime(platform::DateTime at) {
    BonusWait::Store(GameConfig::LAST_TIME_RECEIVE_GOLD_BONUS, at);
}

std::optional<platform::DateTime> BonusGoldTime::PeekLastTime() const {
    return BonusWait::Read(GameConfig::LAST_TIME_RECEIVE_GOLD_BONUS);
}

nlohmann::ordered_json BonusGoldTime::Snapshot() const {
    nlohmann::ordered_json j = BonusOffer::Snapshot();
    j["numOfGold"] = numOfGold;
    return j;
}

void BonusGoldTime::ClickReceive() {
    // The stored time decides, not what the button showed: a press that reached a stale button
    // (or a scripted call) during the wait pays nothing.
    LoadLastTime();
    if (BonusWait::Settle(lastTime, WaitSeconds())) SaveLastTime(lastTime);
    if (!CanReceive()) return;
    const std::vector<Reward> list{{Types::RewardType::Gold, numOfGold}};
    StartWait();
    RewardController::Instance()->ShowPopupReward(list);
}

void BonusGoldTime::Describe(platform::Describer& d) {
    BonusOffer::Describe(d);
    NEBRIX_DESCRIBE(d, numOfGold);
    NEBRIX_OPS(d, ClickReceive);
}

}  // namespace nebrix
