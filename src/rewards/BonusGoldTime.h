#pragma once

// The free gold of the bonus popup: `numOfGold` every ten minutes, the last receipt kept in the
// preference "Last_time_receive_gold_bonus" across restarts.

#include "foundation/GameConfig.h"
#include "rewards/BonusOffer.h"

#include <cstdint>

namespace nebrix {

class BonusGoldTime : public BonusOffer {
    NEBRIX_CLASS(BonusGoldTime)
public:
    BonusGoldTime() { minutestReceiveGold = GameConfig::MIN_CAN_RECEIVE_GOLD_BONUS; }

    int32_t numOfGold = 2000;

    void Describe(platform::Describer& d) override;
    nlohmann::ordered_json Snapshot() const override;

protected:
    void Pay() override;
    void LoadLastTime() override;
    void SaveLastTime(platform::DateTime at) override;
    std::optional<platform::DateTime> PeekLastTime() const override;
};

}  // namespace nebrix
