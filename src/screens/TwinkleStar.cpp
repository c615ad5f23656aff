/*
 * Scales its object by the time since it was enabled and switches it off at the end, so enabling
 * it again replays the twinkle from the start.
 */
#include "screens/TwinkleStar.h"

#include "platform/Ease.h"
#include "platform/GameObject.h"
#include "platform/Time.h"

#include <cmath>

namespace nebrix {

// With duration 0.9 the scale climbs from 0.2 at 0 s to 1 at 0.45 s, then falls to 0 at 0.9 s. A
// zero or negative duration returns 0 before half is used as a divisor.
float TwinkleStar::ScaleAt(double t, float duration) {
    const double half = duration / 2.0;
    if (half <= 0 || t >= duration) return 0;
    if (t < half) {
        float k = platform::EaseEvaluate(platform::Ease::OutSine, static_cast<float>(t / half));
        return 0.2f + 0.8f * k;
    }
    float k = platform::EaseEvaluate(platform::Ease::InSine, static_cast<float>((t - half) / half));
    return 1.f - k;
}

void TwinkleStar::OnEnable() {
    t_ = 0;
    gameObject()->localScale = {0.2f, 0.2f, 1};
}

void TwinkleStar::Update() {
    t_ += platform::Time::deltaTimeExact;
    if (t_ >= duration) {
        gameObject()->localScale = {0, 0, 1};
        gameObject()->SetActive(false);
        return;
    }
    float s = ScaleAt(t_, duration);
    gameObject()->localScale = {s, s, 1};
}

double TwinkleStar::NextDrawChange() const {
    // It ends on the grid too: hidden at the first step past its duration.
    return platform::Time::UntilNextMultiple(kStep);
}

}  // namespace nebrix
