/*
 * Gives the shared timed offer its gold side: the receipt time sits in a preference through
 * BonusWait, and a valid press pays numOfGold.
 */
#include "rewards/BonusGoldTime.h"

#include "rewards/BonusWait.h"

#include "platform/Describer.h"

namespace nebrix {

void BonusGoldTime::LoadLastTime() {
    // Runs on showing and again on each press, so the wait length returns to the configured one
    // both times.
    minutestReceiveGold = GameConfig::MIN_CAN_RECEIVE_GOLD_BONUS;
    lastTime = BonusWait::ReadOrSeed(GameConfig::LAST_TIME_RECEIVE_GOLD_BONUS);
}

void BonusGoldTime::SaveLastTime(platform::DateTime at) {
    BonusWait::Store(GameConfig::LAST_TIME_RECEIVE_GOLD_BONUS, at);
}

// Read, unlike ReadOrSeed, leaves an absent preference absent.
std::optional<platform::DateTime> BonusGoldTime::PeekLastTime() const {
    return BonusWait::Read(GameConfig::LAST_TIME_RECEIVE_GOLD_BONUS);
}

nlohmann::ordered_json BonusGoldTime::Snapshot() const {
    nlohmann::ordered_json j = BonusOffer::Snapshot();
    j["numOfGold"] = numOfGold;
    return j;
}

void BonusGoldTime::Pay() {
    StartWaitAndShow({Types::RewardType::Gold, numOfGold});
}

void BonusGoldTime::Describe(platform::Describer& d) {
    BonusOffer::Describe(d);
    NEBRIX_DESCRIBE(d, numOfGold);
}

}  // namespace nebrix
