#include "board/StarController.h"

#include "platform/Random.h"

namespace nebrix {

void StarController::Start() {
    StartRoutine(IETwinkle());
}

platform::Routine StarController::IETwinkle() {
    while (true) {
        co_await platform::Wait(float(platform::Random::Range(minTimeShowStar, maxTimeShowStar)));
        if (stars.empty()) continue;
        auto& star = stars[platform::Random::Range(0, int(stars.size()))];
        if (!star) continue;
        // Hiding first restarts the star's own animation when it is shown again.
        if (star->activeSelf()) star->SetActive(false);
        star->SetActive(true);
    }
}

}  // namespace nebrix
