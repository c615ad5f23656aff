#include "screens/StarFxHome.h"

#include "foundation/Extension.h"

#include "platform/Describer.h"
#include "platform/GameObject.h"
#include "platform/Random.h"

namespace nebrix {

void StarFxHome::Start() {
    Next();
}

void StarFxHome::Next() {
    if (fxStar.empty()) return;
    randomTime = platform::Random::Range(0.1f, 1.5f);
    randomStar = platform::Random::Range(0, int(fxStar.size()));
    // Timed by a delayed action rather than a per-frame update, so an idle Home still sleeps
    // between twinkles.
    Extension::StartDelayAction(
        this, [this] { Light(); }, randomTime);
}

void StarFxHome::Light() {
    // With a single star there is nothing else to pick.
    while (fxStar.size() > 1 && randomStar == currentStarActive)
        randomStar = platform::Random::Range(0, int(fxStar.size()));
    if (auto& star = fxStar[randomStar]) {
        star->SetActive(false);
        star->SetActive(true);
    }
    currentStarActive = randomStar;
    Next();
}

void StarFxHome::Describe(platform::Describer& d) {
    NEBRIX_DESCRIBE(d, randomTime, randomStar, currentStarActive);
}

}  // namespace nebrix
