#pragma once

// A video offer of the bonus popup: gold or crystals after a watched rewarded video, every two
// minutes, the last receipt kept under the offer's own preference key.

#include "foundation/Types.h"
#include "rewards/BonusOffer.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace nebrix {

class BonusAds : public BonusOffer {
    NEBRIX_CLASS(BonusAds)
public:
    BonusAds() { minutestReceiveGold = 2; }

    Types::RewardType rewardType = Types::RewardType::Gold;
    int32_t numOfReward = 2000;

    void Awake() override;
    void Describe(platform::Describer& d) override;

    nlohmann::ordered_json Snapshot() const override;
    void CallBackSuccess();
    void CallBackFaild();

    // Follows the kind, so a hidden popup's offers that have not woken yet answer it too.
    std::string_view Key() const { return KeyFor(rewardType); }
    // "Last_time_receive_gold_bonus_ads" or "Last_time_receive_crystal_bonus_ads"; empty for a
    // kind the offers do not support.
    static std::string_view KeyFor(Types::RewardType type);

protected:
    void Pay() override;
    void LoadLastTime() override;
    void SaveLastTime(platform::DateTime at) override;
    std::optional<platform::DateTime> PeekLastTime() const override;

private:
    void WatchConfirmed();
};

}  // namespace nebrix
