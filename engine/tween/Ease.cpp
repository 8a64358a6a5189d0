/*
 * Turns a tween's progress into the fraction of the way travelled, by one formula per named ease.
 * EaseValue first settles the two ends and NaN, then picks the formula, so the helpers see only
 * progress strictly between 0 and 1 from it. Most families are written once and mirrored: the out
 * form is 1 - in(1 - t), and the in-out form joins two half-size copies at t = 0.5. The functions
 * keep no state, so the result depends on the arguments alone.
 */
#include "engine/tween/Ease.h"

#include <cmath>
#include <numbers>

namespace tw {

namespace {
constexpr float kPi = std::numbers::pi_v<float>;

// Four parabolas of the same steepness, split at 1/2.75, 2/2.75 and 2.5/2.75. Each later branch
// centres t on its own arc and lifts it, so that the arcs meet at 1. For t = 0.5 the second
// applies: t becomes about -0.0455, and 7.5625 * t * t + 0.75 gives about 0.766.
float OutBounce(float t) {
    constexpr float n = 7.5625f, d = 2.75f;
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) {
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

// In-ease of the power family.
float InPow(float t, int power) {
    float r = 1;
    for (int i = 0; i < power; ++i) r *= t;
    return r;
}
float OutPow(float t, int power) {
    return 1 - InPow(1 - t, power);
}
// The second half is the first turned around the middle. With power 2, t = 0.25 gives 0.5 * 0.5 /
// 2 = 0.125 and t = 0.75 gives 1 - 0.125 = 0.875.
float InOutPow(float t, int power) {
    return t < 0.5f ? InPow(2 * t, power) / 2 : 1 - InPow(2 - 2 * t, power) / 2;
}

float InElastic(float t, float amplitude, float period) {
    if (t <= 0 || t >= 1) return t <= 0 ? 0 : 1;
    // asin(1 / a) needs an argument of at most 1, so smaller amplitudes count as 1. The phase s
    // then makes the wave arrive at exactly 1 when t is 1; with amplitude 1 and period 0.3 it is
    // 0.075.
    float a = amplitude < 1 ? 1 : amplitude;
    float s = period / (2 * kPi) * std::asin(1 / a);
    t -= 1;
    return -(a * std::pow(2.0f, 10 * t) * std::sin((t - s) * (2 * kPi) / period));
}
}  // namespace

float EaseValue(Ease ease, float t, float overshoot, float period) {
    // The formulas alone don't all hit the ends: InExpo at 0 would give 2^-10, about 0.001.
    // Clamping here also keeps the square roots of the Circ eases from getting negative arguments.
    if (!(t > 0)) return 0;  // also NaN
    if (t >= 1) return 1;
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::InSine: return 1 - std::cos(t * kPi / 2);
        case Ease::OutSine: return std::sin(t * kPi / 2);
        case Ease::InOutSine: return -(std::cos(kPi * t) - 1) / 2;
        case Ease::InQuad: return InPow(t, 2);
        case Ease::OutQuad: return OutPow(t, 2);
        case Ease::InOutQuad: return InOutPow(t, 2);
        case Ease::InCubic: return InPow(t, 3);
        case Ease::OutCubic: return OutPow(t, 3);
        case Ease::InOutCubic: return InOutPow(t, 3);
        case Ease::InQuart: return InPow(t, 4);
        case Ease::OutQuart: return OutPow(t, 4);
        case Ease::InOutQuart: return InOutPow(t, 4);
        case Ease::InQuint: return InPow(t, 5);
        case Ease::OutQuint: return OutPow(t, 5);
        case Ease::InOutQuint: return InOutPow(t, 5);
        case Ease::InExpo: return std::pow(2.0f, 10 * t - 10);
        case Ease::OutExpo: return 1 - std::pow(2.0f, -10 * t);
        case Ease::InOutExpo:
            return t < 0.5f ? std::pow(2.0f, 20 * t - 10) / 2 : (2 - std::pow(2.0f, -20 * t + 10)) / 2;
        case Ease::InCirc: return 1 - std::sqrt(1 - t * t);
        case Ease::OutCirc: return std::sqrt(1 - (t - 1) * (t - 1));
        case Ease::InOutCirc:
            return t < 0.5f ? (1 - std::sqrt(1 - 4 * t * t)) / 2
                            : (std::sqrt(1 - (-2 * t + 2) * (-2 * t + 2)) + 1) / 2;
        case Ease::InBack: return t * t * ((overshoot + 1) * t - overshoot);
        case Ease::OutBack: {
            float u = t - 1;
            return u * u * ((overshoot + 1) * u + overshoot) + 1;
        }
        case Ease::InOutBack: {
            // Both halves use the enlarged overshoot, about 2.595 for the default 1.70158. They
            // meet at t = 0.5, where u - 2 is -1 and the second formula gives (-1 + 2) / 2 = 0.5.
            float s = overshoot * 1.525f;
            float u = 2 * t;
            if (u < 1) return u * u * ((s + 1) * u - s) / 2;
            u -= 2;
            return (u * u * ((s + 1) * u + s) + 2) / 2;
        }
        case Ease::InElastic: return InElastic(t, overshoot, period);
        case Ease::OutElastic: return 1 - InElastic(1 - t, overshoot, period);
        case Ease::InOutElastic:
            return t < 0.5f ? InElastic(2 * t, overshoot, period) / 2
                            : 1 - InElastic(2 - 2 * t, overshoot, period) / 2;
        case Ease::InBounce: return 1 - OutBounce(1 - t);
        case Ease::OutBounce: return OutBounce(t);
        case Ease::InOutBounce: return t < 0.5f ? (1 - OutBounce(1 - 2 * t)) / 2 : (1 + OutBounce(2 * t - 1)) / 2;
    }
    // Reached only when ease holds a number that is no enumerator, for instance after a cast; it
    // then behaves as Linear.
    return t;
}

}  // namespace tw
