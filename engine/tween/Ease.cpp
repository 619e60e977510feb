/*
 * Turns a fraction of time into an eased fraction through stateless functions gathered in one
 * table. Easing::Get picks the function by the enumerator's number, after replacing Unset with the
 * library's current default, and Evaluate calls what Get returns. The table has to follow the
 * order of the enumeration; a new ease needs its entry at the same place in both.
 */
#include "engine/tween/Ease.h"

#include "engine/math/Mathf.h"
#include "engine/tween/Tweens.h"

#include <cmath>

namespace engine {
namespace {

constexpr float Pi = Mathf::PI;
constexpr float BackC1 = 1.70158f;
constexpr float BackC2 = BackC1 * 1.525f;
// One more than BackC1, so InBack ends at BackC3 - BackC1 = 1.
constexpr float BackC3 = BackC1 + 1.0f;
constexpr float ElasticC4 = 2.0f * Pi / 3.0f;
constexpr float ElasticC5 = 2.0f * Pi / 4.5f;

float Pow(float x, int n) {
    float r = 1;
    for (int i = 0; i < n; ++i)
        r *= x;
    return r;
}
template <int N> float InPow(float t) {
    return Pow(t, N);
}
template <int N> float OutPow(float t) {
    return 1.0f - Pow(1.0f - t, N);
}
// The factor makes the halves meet in the middle: for N = 3 the first gives 4 * 0.125 = 0.5 and
// the second 1 - 1 / 2 = 0.5.
template <int N> float InOutPow(float t) {
    return t < 0.5f ? Pow(2.0f, N - 1) * Pow(t, N) : 1.0f - Pow(-2.0f * t + 2.0f, N) / 2.0f;
}

float Linear(float t) {
    return t;
}
float InSine(float t) {
    return 1.0f - std::cos(t * Pi / 2.0f);
}
float OutSine(float t) {
    return std::sin(t * Pi / 2.0f);
}
float InOutSine(float t) {
    return -(std::cos(Pi * t) - 1.0f) / 2.0f;
}
float InExpo(float t) {
    // The power alone would start at 2^-10, about 0.001, so the start is set to exactly 0.
    return t <= 0 ? 0.0f : std::pow(2.0f, 10.0f * t - 10.0f);
}
float OutExpo(float t) {
    return t >= 1 ? 1.0f : 1.0f - std::pow(2.0f, -10.0f * t);
}
float InOutExpo(float t) {
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    return t < 0.5f ? std::pow(2.0f, 20.0f * t - 10.0f) / 2.0f
                    : (2.0f - std::pow(2.0f, -20.0f * t + 10.0f)) / 2.0f;
}
// The circular eases leave [0, 1] as undefined; the clamp keeps rounding from producing NaN at the ends.
float Root(float v) {
    return std::sqrt(v < 0 ? 0 : v);
}
float InCirc(float t) {
    return 1.0f - Root(1.0f - t * t);
}
float OutCirc(float t) {
    return Root(1.0f - (t - 1.0f) * (t - 1.0f));
}
float InOutCirc(float t) {
    return t < 0.5f ? (1.0f - Root(1.0f - 4.0f * t * t)) / 2.0f
                    : (Root(1.0f - (-2.0f * t + 2.0f) * (-2.0f * t + 2.0f)) + 1.0f) / 2.0f;
}
float InBack(float t) {
    return BackC3 * t * t * t - BackC1 * t * t;
}
float OutBack(float t) {
    float u = t - 1.0f;
    return 1.0f + BackC3 * u * u * u + BackC1 * u * u;
}
float InOutBack(float t) {
    if (t < 0.5f) return (4.0f * t * t * ((BackC2 + 1.0f) * 2.0f * t - BackC2)) / 2.0f;
    float u = 2.0f * t - 2.0f;
    return (u * u * ((BackC2 + 1.0f) * u + BackC2) + 2.0f) / 2.0f;
}
float InElastic(float t) {
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    return -std::pow(2.0f, 10.0f * t - 10.0f) * std::sin((t * 10.0f - 10.75f) * ElasticC4);
}
float OutElastic(float t) {
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    // The 0.75 shifts the sine by a quarter of its period: just after 0 it is near -1, which the
    // added 1 brings to about 0, so the curve joins the fixed start without a jump.
    return std::pow(2.0f, -10.0f * t) * std::sin((t * 10.0f - 0.75f) * ElasticC4) + 1.0f;
}
float InOutElastic(float t) {
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    return t < 0.5f
               ? -(std::pow(2.0f, 20.0f * t - 10.0f) * std::sin((20.0f * t - 11.125f) * ElasticC5)) / 2.0f
               : (std::pow(2.0f, -20.0f * t + 10.0f) * std::sin((20.0f * t - 11.125f) * ElasticC5)) / 2.0f +
                     1.0f;
}
// Four pieces of one parabola, tested in order of time. Neighbours meet at 1: at t = 1 / d1 the
// first gives n1 / d1² = 1 and the second 0.25 + 0.75 = 1. The added constants are the low points
// of the rebounds.
float OutBounce(float t) {
    constexpr float n1 = 7.5625f, d1 = 2.75f;
    if (t < 1.0f / d1) return n1 * t * t;
    if (t < 2.0f / d1) {
        t -= 1.5f / d1;
        return n1 * t * t + 0.75f;
    }
    if (t < 2.5f / d1) {
        t -= 2.25f / d1;
        return n1 * t * t + 0.9375f;
    }
    t -= 2.625f / d1;
    return n1 * t * t + 0.984375f;
}
float InBounce(float t) {
    return 1.0f - OutBounce(1.0f - t);
}
float InOutBounce(float t) {
    return t < 0.5f ? (1.0f - OutBounce(1.0f - 2.0f * t)) / 2.0f : (1.0f + OutBounce(2.0f * t - 1.0f)) / 2.0f;
}

// In the order of the enumeration, Unset first.
constexpr Easing::Function table[] = {
    Linear,      Linear,    InSine,      OutSine,    InOutSine,    InPow<2>,    OutPow<2>, InOutPow<2>,
    InPow<3>,    OutPow<3>, InOutPow<3>, InPow<4>,   OutPow<4>,    InOutPow<4>, InPow<5>,  OutPow<5>,
    InOutPow<5>, InExpo,    OutExpo,     InOutExpo,  InCirc,       OutCirc,     InOutCirc, InBack,
    OutBack,     InOutBack, InElastic,   OutElastic, InOutElastic, InBounce,    OutBounce, InOutBounce,
};
constexpr int tableSize = static_cast<int>(sizeof(table) / sizeof(table[0]));
// Catches an enumerator added without a table entry, or the reverse, but not two entries in the
// wrong order.
static_assert(tableSize == static_cast<int>(Ease::InOutBounce) + 1);

} // namespace

Easing::Function Easing::Get(Ease ease) {
    if (ease == Ease::Unset) ease = Tweens::DefaultEase();
    int i = static_cast<int>(ease);
    // Also catches a default that is itself Unset, which then runs as Linear.
    if (i <= 0 || i >= tableSize) return Linear;
    return table[i];
}

float Easing::Evaluate(Ease ease, float t) {
    return Get(ease)(t);
}

} // namespace engine
