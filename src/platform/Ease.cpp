/*
 * Turns linear progress into eased progress, one formula per Ease value. EaseEvaluate clamps its
 * input and settles both ends itself, then leaves the open interval to EaseBetween. Three curves
 * come from the header, so the inline path and this one share a formula, and the bounce and flash
 * families are built on two local helpers. Back and Elastic curves leave the range 0 to 1 on the
 * way, so callers must not take the result for a bounded fraction.
 */
#include "platform/Ease.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace nebrix::platform {
namespace {

// Sets how far the Back curves overshoot: InBack dips to about -0.1 near t = 0.42.
constexpr float kBack = 1.70158f;

// Four parabolas that meet at height 1. Because n is d squared, the first reaches exactly 1 at t =
// 1/d; the later ones bottom out at 0.75, 0.9375 and 0.984375.
float OutBounce(float t) {
    const float n = 7.5625f, d = 2.75f;
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) {
        // Moves the origin to the middle of this piece. For t = 0.5 the offset is -0.125/d, which
        // gives 0.015625 + 0.75 = 0.765625.
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

// Flash eases blink toward the end value: a base curve with a damped flicker that vanishes at
// both ends, so the tween still starts at its start and rests on its end value.
float Flicker(float t) {
    // Three half waves, shrinking as t grows: zero at 1/3 and 2/3, and -0.06 at t = 0.5.
    return 0.12f * std::sin(3 * std::numbers::pi_v<float> * t) * (1 - t);
}

}  // namespace

float EaseEvaluate(Ease ease, float t) {
    t = std::clamp(t, 0.f, 1.f);
    // The ends are returned outright because some formulas miss them: InExpo would give 2^-10,
    // about 0.001, at t = 0.
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    return EaseBetween(ease, t);
}

float EaseBetween(Ease ease, float t) {
    switch (ease) {
        // No curve function reaches this switch, so Custom runs as linear here.
        case Ease::Unset:
        case Ease::Custom:
        case Ease::Linear:
            return t;
        case Ease::InSine:
            return 1 - std::cos(t * std::numbers::pi_v<float> / 2);
        case Ease::OutSine:
            return std::sin(t * std::numbers::pi_v<float> / 2);
        case Ease::InOutSine:
            return ease::InOutSine(t);
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return 1 - (1 - t) * (1 - t);
        case Ease::InOutQuad:
            // The second half mirrors the first: t = 0.25 gives 0.125 and t = 0.75 gives 0.875.
            return t < 0.5f ? 2 * t * t : 1 - std::pow(-2 * t + 2, 2.f) / 2;
        case Ease::InCubic:
            return t * t * t;
        case Ease::OutCubic:
            return ease::OutCubic(t);
        case Ease::InOutCubic:
            // The factor makes the halves meet at 0.5: 4 * 0.5^3 = 0.5. The quartic and quintic
            // need 8 and 16 for the same reason.
            return t < 0.5f ? 4 * t * t * t : 1 - std::pow(-2 * t + 2, 3.f) / 2;
        case Ease::InQuart:
            return std::pow(t, 4.f);
        case Ease::OutQuart:
            return 1 - std::pow(1 - t, 4.f);
        case Ease::InOutQuart:
            return t < 0.5f ? 8 * std::pow(t, 4.f) : 1 - std::pow(-2 * t + 2, 4.f) / 2;
        case Ease::InQuint:
            return std::pow(t, 5.f);
        case Ease::OutQuint:
            return 1 - std::pow(1 - t, 5.f);
        case Ease::InOutQuint:
            return t < 0.5f ? 16 * std::pow(t, 5.f) : 1 - std::pow(-2 * t + 2, 5.f) / 2;
        case Ease::InExpo:
            return std::pow(2.f, 10 * t - 10);
        case Ease::OutExpo:
            return 1 - std::pow(2.f, -10 * t);
        case Ease::InOutExpo:
            return t < 0.5f ? std::pow(2.f, 20 * t - 10) / 2
                            : (2 - std::pow(2.f, -20 * t + 10)) / 2;
        case Ease::InCirc:
            return 1 - std::sqrt(1 - t * t);
        case Ease::OutCirc:
            return std::sqrt(1 - (t - 1) * (t - 1));
        case Ease::InOutCirc:
            return t < 0.5f ? (1 - std::sqrt(1 - 4 * t * t)) / 2
                            : (std::sqrt(1 - std::pow(-2 * t + 2, 2.f)) + 1) / 2;
        case Ease::InElastic:
            // The wave repeats every 0.3 of t. The shift of 10.75 puts the sine at -1 when t = 1,
            // so the curve arrives at 1.
            return -std::pow(2.f, 10 * t - 10) *
                   std::sin((t * 10 - 10.75f) * (2 * std::numbers::pi_v<float> / 3));
        case Ease::OutElastic:
            return std::pow(2.f, -10 * t) *
                       std::sin((t * 10 - 0.75f) * (2 * std::numbers::pi_v<float> / 3)) +
                   1;
        case Ease::InOutElastic: {
            // A period of 0.225 in t; with the shift of 11.125 both halves give 0.5 at the middle.
            const float c = 2 * std::numbers::pi_v<float> / 4.5f;
            return t < 0.5f
                       ? -(std::pow(2.f, 20 * t - 10) * std::sin((20 * t - 11.125f) * c)) / 2
                       : std::pow(2.f, -20 * t + 10) * std::sin((20 * t - 11.125f) * c) / 2 + 1;
        }
        case Ease::InBack:
            return (kBack + 1) * t * t * t - kBack * t * t;
        case Ease::OutBack:
            return ease::OutBack(t);
        case Ease::InOutBack: {
            // Each half is drawn at half height, so the constant is widened to keep the overshoot
            // near 0.1.
            const float c = kBack * 1.525f;
            return t < 0.5f ? (std::pow(2 * t, 2.f) * ((c + 1) * 2 * t - c)) / 2
                            : (std::pow(2 * t - 2, 2.f) * ((c + 1) * (t * 2 - 2) + c) + 2) / 2;
        }
        case Ease::InBounce:
            // The bounce played backwards, from the end value down.
            return 1 - OutBounce(1 - t);
        case Ease::OutBounce:
            return OutBounce(t);
        case Ease::InOutBounce:
            return t < 0.5f ? (1 - OutBounce(1 - 2 * t)) / 2 : (1 + OutBounce(2 * t - 1)) / 2;
        case Ease::Flash:
            return t + Flicker(t);
        case Ease::InFlash:
            return t * t + Flicker(t);
        case Ease::OutFlash:
            return 1 - (1 - t) * (1 - t) + Flicker(t);
        case Ease::InOutFlash:
            return (t < 0.5f ? 2 * t * t : 1 - std::pow(-2 * t + 2, 2.f) / 2) + Flicker(t);
    }
    // Reached by a number that has no case, such as the gap at 36; it runs as linear.
    return t;
}

}  // namespace nebrix::platform
