/*
 * Runs a timed offer from showing to payment, leaving storage and the reward itself to the
 * subclass hooks. Showing loads the last receipt and starts the loop, whose passes switch between
 * button and countdown. A press reloads the stored time, and if the wait is over calls Pay, which
 * can come back through StartWaitAndShow to restart the wait.
 */
#include "rewards/BonusOffer.h"

#include "rewards/EverySecond.h"

#include "rewards/BonusWait.h"
#include "rewards/RewardController.h"

#include "platform/Clock.h"
#include "platform/ClockText.h"
#include "platform/Describer.h"
#include "platform/StoredTime.h"

#include <algorithm>

namespace nebrix {

void BonusOffer::OnEnable() {
    LoadLastTime();
    // Hiding the object ends the loop; showing it again starts a fresh one.
    StartRoutine(EverySecond([this] { Check(); }));
}

double BonusOffer::RemainingSeconds() const {
    return BonusWait::RemainingSeconds(lastTime, WaitSeconds());
}

std::string BonusOffer::CountdownFor(double remainingSeconds) const {
    return platform::ClockText(remainingSeconds, platform::ClockFace::MinutesSeconds,
                               CountdownPrefix());
}

void BonusOffer::Check() {
    if (BonusWait::Settle(lastTime, WaitSeconds())) SaveLastTime(lastTime);
    // Read once per pass, so the button and the countdown cannot disagree.
    const double left = RemainingSeconds();
    const bool waiting = left > 0;
    if (ButtonReceive) ButtonReceive->SetActive(!waiting);
    if (timeCountDown) {
        timeCountDown->gameObject()->SetActive(waiting);
        if (waiting) timeCountDown->text = CountdownFor(left);
    }
}

void BonusOffer::ClickReceive() {
    LoadLastTime();
    if (BonusWait::Settle(lastTime, WaitSeconds())) SaveLastTime(lastTime);
    if (CanReceive()) Pay();
}

// The wait is stored before the popup opens, so a second press finds it running.
void BonusOffer::StartWaitAndShow(const Reward& reward) {
    StartWait();
    RewardController::Instance()->ShowPopupReward({reward});
}

void BonusOffer::StartWait() {
    if (ButtonReceive) ButtonReceive->SetActive(false);
    lastTime = platform::Clock::Now();
    SaveLastTime(lastTime);
    // The countdown shows at once rather than at the loop's next pass.
    Check();
}

nlohmann::ordered_json BonusOffer::Snapshot() const {
    const std::optional<platform::DateTime> last = PeekLastTime();
    // No stored time counts as nothing left, hence receivable. With a 600 s wait and a receipt 60
    // s ahead of the clock, 660 is cut to 600.
    double left = last ? BonusWait::RemainingSeconds(*last, WaitSeconds()) : 0;
    // What the check loop would make of it: a wait ahead of the clock restarts at its length.
    left = std::min(left, WaitSeconds());
    nlohmann::ordered_json j;
    j["class"] = std::string(ClassName());
    j["waitMinutes"] = minutestReceiveGold;
    j["lastTime"] = last ? nlohmann::ordered_json(platform::StoredTime::ToText(*last))
                         : nlohmann::ordered_json();
    j["remainingSeconds"] = std::max(0.0, left);
    j["canReceive"] = left <= 0;
    j["countdown"] = left > 0 ? CountdownFor(left) : std::string();
    return j;
}

void BonusOffer::Describe(platform::Describer& d) {
    NEBRIX_DESCRIBE(d, timeCountDown, ButtonReceive, minutestReceiveGold);
    d.Value("lastTime", platform::StoredTime::ToText(lastTime));
    d.Value("lastTimeLocal", lastTime.ToIso());
    // Taken from lastTime in memory and not clamped, so it can be negative, unlike the figure in
    // Snapshot.
    d.Value("remainingSeconds", RemainingSeconds());
    d.Value("canReceive", CanReceive());
    NEBRIX_OPS(d, Check, ClickReceive);
}

}  // namespace nebrix
