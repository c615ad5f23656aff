#pragma once

// One day cell of the 28-day daily bonus. Days are received in order, each 24 hours after the
// previous receipt; missed days only make the next one wait. The state shows 0.2 s after the
// cell is shown.

#include "foundation/Types.h"
#include "rewards/Reward.h"

#include "platform/Button.h"
#include "platform/Component.h"
#include "platform/Image.h"
#include "platform/Routine.h"
#include "platform/Text.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace nebrix {

// The automation snapshot's "dailyBonus" section: the record's fields and every cell's state.
void RegisterDailyBonusSection();

class DailyBonus : public platform::Component {
    NEBRIX_CLASS(DailyBonus)
public:
    enum class State { Locked, Receivable, Received };

    Types::RewardType rewardType{};
    int32_t quantity = 0;
    platform::Ref<platform::GameObject> activeCover;
    platform::Ref<platform::GameObject> receivedCover;
    platform::Ref<platform::Image> rewardSprite;
    platform::Ref<platform::Text> dayTxt;
    platform::Ref<platform::Text> quantityTxt;

    void OnEnable() override;
    void OnDisable() override;
    void Describe(platform::Describer& d) override;

    void ClickReceive();
    // Shows the state the record says now (the step run 0.2 s after showing).
    void CheckState();
    int32_t Day() const { return day; }
    State ShownState() const { return state_; }

    // Whether 24 hours have passed since the last receipt (the day number aside). A last receipt
    // that lies ahead of now (the clock was set back) restarts the wait from now and is saved.
    static bool WaitIsOver();
    // The day cell count and the wrap after the last day.
    static constexpr int kDays = 28;
    static constexpr double kDaySeconds = 24.0 * 3600.0;
    static constexpr float kCheckDelay = 0.2f;

    // The authored days of config/dailybonus.json, always kDays of them: a bad or missing entry is
    // logged and replaced by kFallback so the calendar never has a day worth nothing.
    static std::vector<Reward> ParseTable(std::string_view text,
                                          std::vector<std::string>* problems);
    static std::vector<Reward> LoadTable();
    static constexpr Reward kFallback{Types::RewardType::Gold, 500};

private:
    void Show(State s);
    // The receivable day breathes so the eye finds it among the 28.
    platform::Routine IEPulse();
    bool pulsing_ = false;
    int32_t day = 0;
    State state_ = State::Locked;
};

}  // namespace nebrix
