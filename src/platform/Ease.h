// Easing functions, numbered as the usual tweening libraries number them (InOutFlash is 35), so
// authored values that store an ease as a number keep their meaning. Evaluate maps t in [0, 1] to
// the eased progress; every ease starts at 0 and ends at 1.
#pragma once

#include <cmath>
#include <functional>
#include <numbers>

namespace nebrix::platform {

enum class Ease {
    Unset = 0,
    Linear = 1,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InElastic,
    OutElastic,
    InOutElastic,
    InBack,
    OutBack,
    InOutBack,
    InBounce,
    OutBounce,
    InOutBounce,
    Flash,
    InFlash,
    OutFlash,
    InOutFlash,
    Custom = 37,
};

using EaseCurve = std::function<float(float)>;

float EaseEvaluate(Ease ease, float t);
// EaseEvaluate for a t known to lie strictly between 0 and 1.
float EaseBetween(Ease ease, float t);

// The curves most tweens use, shared by EaseBetween and the steps that work them out in place.
namespace ease {
inline float InOutSine(float t) {
    return -(std::cos(std::numbers::pi_v<float> * t) - 1) / 2;
}
inline float OutCubic(float t) {
    return 1 - std::pow(1 - t, 3.f);
}
inline float OutBack(float t) {
    constexpr float kBack = 1.70158f;
    float u = t - 1;
    return 1 + (kBack + 1) * u * u * u + kBack * u * u;
}
}  // namespace ease

// The same value as EaseEvaluate, with the curves most tweens use worked out in place.
inline float EaseEvaluateInline(Ease ease, float t) {
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    switch (ease) {
        case Ease::OutQuad:
            return 1 - (1 - t) * (1 - t);
        case Ease::Linear:
            return t;
        case Ease::InOutSine:
            return ease::InOutSine(t);
        case Ease::OutCubic:
            return ease::OutCubic(t);
        case Ease::OutBack:
            return ease::OutBack(t);
        default:
            return EaseBetween(ease, t);
    }
}

}  // namespace nebrix::platform
