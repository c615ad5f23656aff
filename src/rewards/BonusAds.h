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

    void ClickReceive() override;
    nlohmann::ordered_json Snapshot() const override;
    void CallBackSuccess();
    void CallBackFaild();

    // Chosen from the kind once, when the offer first needs it (a hidden popup's offers have not
    // woken yet when automation or the badge asks).
    const std::string& Key() const;
    // "Last_time_receive_gold_bonus_ads" or "Last_time_receive_crystal_bonus_ads"; empty for a
    // kind the offers do not support.
    static std::string_view KeyFor(Types::RewardType type);

protected:
    void LoadLastTime() override;
    void SaveLastTime(platform::DateTime at) override;
    std::optional<platform::DateTime> PeekLastTime() const override;

private:
    void WatchConfirmed();
    mutable std::string key;
    mutable bool keyChosen_ = false;
};

}  // namespace nebrix
