/*
 * Gives the shared timed offer its crystal side, with the receipt time held as text on the
 * GameManager.
 */
#include "rewards/BonusGoldTimeThirty.h"

#include "player/GameManager.h"

#include "platform/Clock.h"
#include "platform/Describer.h"
#include "platform/StoredTime.h"

namespace nebrix {

void BonusGoldTimeThirty::LoadLastTime() {
    std::optional<platform::DateTime> at;
    if (GameManager::HasInstance())
        at = platform::StoredTime::FromText(GameManager::Instance()->lastTimeReceiveTimePlay);
    if (at) {
        lastTime = *at;
        return;
    }
    // No start time to count from (no manager, or unreadable text): the wait starts now, as it
    // would have at launch.
    lastTime = platform::Clock::Now();
    // Keeping the new start lets the next load, such as the one in ClickReceive, find it instead
    // of starting over. Without a manager nothing is kept, so each press reloads as now, sees a
    // full wait and pays nothing.
    SaveLastTime(lastTime);
}

void BonusGoldTimeThirty::SaveLastTime(platform::DateTime at) {
    if (GameManager::HasInstance())
        GameManager::Instance()->lastTimeReceiveTimePlay = platform::StoredTime::ToText(at);
}

// Unlike LoadLastTime, this reports a missing time as nullopt and starts no wait.
std::optional<platform::DateTime> BonusGoldTimeThirty::PeekLastTime() const {
    if (!GameManager::HasInstance()) return std::nullopt;
    return platform::StoredTime::FromText(GameManager::Instance()->lastTimeReceiveTimePlay);
}

nlohmann::ordered_json BonusGoldTimeThirty::Snapshot() const {
    nlohmann::ordered_json j = BonusOffer::Snapshot();
    j["numCrystal"] = numCrystal;
    return j;
}

void BonusGoldTimeThirty::Pay() {
    StartWaitAndShow({Types::RewardType::Crystal, numCrystal});
}

void BonusGoldTimeThirty::Describe(platform::Describer& d) {
    BonusOffer::Describe(d);
    NEBRIX_DESCRIBE(d, numCrystal);
}

}  // namespace nebrix
