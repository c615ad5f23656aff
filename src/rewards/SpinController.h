#pragma once

// The lucky wheel: 14 slots whose contents are drawn at random and kept for 3 hours. A spin
// costs a ticket, turns the wheel for 7.5 s onto a slot chosen before the turn, and grants that
// slot through the reward popup. Tickets are also bought for crystals or given for a video.

#include "foundation/Singleton.h"
#include "rewards/Reward.h"
#include "rewards/SpinItem.h"

#include "platform/Button.h"
#include "platform/ClockText.h"
#include "platform/Ease.h"
#include "platform/GameObject.h"
#include "platform/Routine.h"
#include "platform/Text.h"
#include "platform/Tween.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace nebrix {

// The automation snapshot's "spin" section: the slots, the chosen index and the wheel's angles.
void RegisterSpinSection();

class SpinController : public Singleton<SpinController> {
    NEBRIX_CLASS(SpinController)
public:
    SpinController() { timeResetSpinBase = 3; }

    std::vector<platform::Ref<SpinItem>> listSpinItem;
    float timeResetSpinBase = 3;
    platform::Ref<platform::Text> timeResetCountDown;
    platform::Ref<platform::GameObject> wheel;
    std::vector<Reward> listRewardNow;
    platform::EaseCurve easeCurve;
    platform::Ref<platform::Text> spinTicketQuantity;
    // The popup the countdown runs under (it stops when the popup hides).
    platform::Ref<platform::GameObject> spinPopup;
    // The spin button, dimmed while the wheel turns (a press then does nothing).
    platform::Ref<platform::Button> spinButton;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Describe(platform::Describer& d) override;

    void ClickBTNSpin();
    void ClickBuyTicket();
    void ClickGetSpinTicketFree();
    void Spin();
    void ResetSpin();
    bool CheckResetSpin();
    void SetUpReward();
    void UpdatePlayerSpinTicket();
    void OpenSpin();
    void ClosePopup();

    // Seconds until the set is due (stored time + 3 h - now); nullopt when none is readable.
    std::optional<double> RemainingSeconds() const;
    double PeriodSeconds() const { return timeResetSpinBase * 3600.0; }
    static std::string CountDownText(double remainingSeconds) {
        return platform::ClockText(remainingSeconds, platform::ClockFace::HoursMinutesSeconds,
                                   "RESET AFTER: ");
    }
    // The absolute angle the wheel turns to for a chosen slot: seven turns plus the slot's step.
    static float AngleFor(int rewardIndex);
    // The turn's authored curve: a fast start and a long, slow stop (progress 0..1 to 0..1).
    static float WheelEase(float t);
    // The stored set, or nullopt when it is missing or unreadable.
    static std::optional<std::vector<Reward>> StoredSet();
    bool Turning() const { return turn_ && turn_->IsActive(); }
    // The slot the last spin chose (-1 before any) and the angle it turned the wheel to.
    int RewardIndex() const { return rewardIndex_; }
    float TargetAngle() const { return AngleFor(rewardIndex_); }

    static constexpr float kStep = 25.714285f;
    static constexpr float kSevenTurns = 2520.f;
    static constexpr float kTurnSeconds = 7.5f;
    static constexpr int kTicketPrice = 5;

private:
    platform::Routine IECountDown();
    void Grant(int index);
    void PayPending();
    void ShowTurning(bool turning);
    bool countdownRunning_ = false;
    int rewardIndex_ = -1;
    platform::TweenPtr turn_;
};

}  // namespace nebrix
