#pragma once

// The play-time crystals of the bonus popup: `numCrystal` fifteen minutes after the app started
// and fifteen minutes after each receipt. The last receipt lives in memory only
// (`GameManager::lastTimeReceiveTimePlay`), so a restart restarts the wait.

#include "foundation/GameConfig.h"
#include "rewards/BonusOffer.h"

#include <cstdint>
#include <string>

namespace nebrix {

class BonusGoldTimeThirty : public BonusOffer {
    NEBRIX_CLASS(BonusGoldTimeThirty)
public:
    BonusGoldTimeThirty() { minutestReceiveGold = GameConfig::MIN_CAN_RECEIVE_CRYSTAL_BONUS; }

    int32_t numCrystal = 10;

    void Describe(platform::Describer& d) override;
    nlohmann::ordered_json Snapshot() const override;

    static constexpr std::string_view kPrefix = "Receive After ";

protected:
    void Pay() override;
    void LoadLastTime() override;
    void SaveLastTime(platform::DateTime at) override;
    std::optional<platform::DateTime> PeekLastTime() const override;
    std::string CountdownPrefix() const override { return std::string(kPrefix); }
};

}  // namespace nebrix
