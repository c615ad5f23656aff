/*
 * Start launches the routine only when DailyBonus reports the wait over, and the routine tests it
 * again on each pass; otherwise notice is not touched and keeps its present active state.
 */
#include "rewards/NoticeDailyBonus.h"

#include "rewards/DailyBonus.h"

#include "platform/Describer.h"

namespace nebrix {

void NoticeDailyBonus::Start() {
    if (DailyBonus::WaitIsOver()) StartRoutine(IELoop());
}

platform::Routine NoticeDailyBonus::IELoop() {
    looping_ = true;
    while (DailyBonus::WaitIsOver()) {
        if (notice) notice->SetActive(true);
        co_await platform::Wait(kLoopSeconds);
    }
    if (notice) notice->SetActive(false);
    looping_ = false;
}

void NoticeDailyBonus::Describe(platform::Describer& d) {
    NEBRIX_DESCRIBE(d, notice);
    d.Value("looping", looping_);
}

}  // namespace nebrix
