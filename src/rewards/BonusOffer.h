#pragma once

// What the three timed offers of the bonus popup share: one receive button and one countdown
// text, and a check loop that runs while the offer is shown (once at once, then every second)
// and shows either the button or the time left.

#include "rewards/Reward.h"

#include "platform/Component.h"
#include "platform/DateTime.h"
#include "platform/GameObject.h"
#include "platform/Text.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>
#include <string>

namespace nebrix {

class BonusOffer : public platform::Component {
public:
    platform::Ref<platform::Text> timeCountDown;
    platform::Ref<platform::GameObject> ButtonReceive;

    void OnEnable() override;
    void Describe(platform::Describer& d) override;

    // Bound to the receive button. The stored time decides, not what the button showed: a press
    // that reached a stale button (or a scripted call) during the wait pays nothing.
    void ClickReceive();
    // One pass of the check loop.
    void Check();
    double RemainingSeconds() const;
    bool CanReceive() const { return RemainingSeconds() <= 0; }
    platform::DateTime LastTime() const { return lastTime; }
    int32_t WaitMinutes() const { return minutestReceiveGold; }
    double WaitSeconds() const { return minutestReceiveGold * 60.0; }
    // The countdown as the offer writes it for that many seconds left.
    std::string CountdownFor(double remainingSeconds) const;
    // Where the offer stands now by its stored last receipt, read without writing anything
    // (shown or not): for automation's state.
    virtual nlohmann::ordered_json Snapshot() const;

protected:
    // Reads the last receipt into lastTime when the offer is shown.
    virtual void LoadLastTime() = 0;
    // Keeps `at` as the last receipt where the offer keeps it.
    virtual void SaveLastTime(platform::DateTime at) = 0;
    virtual std::string CountdownPrefix() const { return {}; }
    // The stored last receipt, if any is readable; nothing is stored by asking.
    virtual std::optional<platform::DateTime> PeekLastTime() const = 0;
    // The wait is over: hand out the offer (or ask first, as the video offers do).
    virtual void Pay() = 0;
    // The receipt itself: the button goes, the wait starts from now.
    void StartWait();
    // The receipt with its reward shown.
    void StartWaitAndShow(const Reward& reward);

    int32_t minutestReceiveGold = 0;
    platform::DateTime lastTime;
};

}  // namespace nebrix
