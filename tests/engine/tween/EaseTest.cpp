/*
 * Compares the easing functions with closed formulas worked out in double precision, and checks
 * their ends, their overshoot and the shared default ease. The last test covers AnimationCurve,
 * which interpolates between keys by their tangents instead of by a named formula. These tests are
 * plain calculations and step no frames.
 */
#include "engine/tween/Ease.h"
#include "engine/math/Mathf.h"
#include "engine/tween/AnimationCurve.h"
#include "engine/tween/Tweens.h"
#include "support/EngineFixture.h"
#include <ostream>

#include <cmath>

using namespace engine;

namespace {
constexpr double Pi = 3.14159265358979323846;
// The Back formula is C3 * t^3 - C1 * t^2; since C3 is C1 + 1, it comes to exactly 1 at t = 1.
constexpr double C1 = 1.70158, C3 = C1 + 1;

struct EaseCase {
    Ease ease;
    float t;
    double expected;
};
// Names the case in test listings instead of dumping its bytes.
void PrintTo(const EaseCase& c, std::ostream* os) {
    *os << "ease " << static_cast<int>(c.ease) << " at " << c.t;
}

class EaseTable : public ::testing::TestWithParam<EaseCase> {};
} // namespace

TEST_P(EaseTable, MatchesTheClosedForm) {
    const EaseCase& c = GetParam();
    EXPECT_NEAR(Easing::Evaluate(c.ease, c.t), c.expected, 1e-5)
        << "ease " << static_cast<int>(c.ease) << " at " << c.t;
}

// An InOut ease plays its In form at half size in the first half: InOutQuad at 0.25 is 0.5^2 / 2 =
// 0.125, and 0.75 mirrors it to 0.875. OutBounce at 0.5 falls in the second arc, 7.5625 * (0.5 -
// 1.5 / 2.75)^2 + 0.75 = 0.765625. InBounce at 0.8 is 1 minus OutBounce at 0.2, so 0.6975.
INSTANTIATE_TEST_SUITE_P(
    Fractions, EaseTable,
    ::testing::Values(
        EaseCase{Ease::Linear, 0.3f, 0.3}, EaseCase{Ease::InSine, 0.5f, 1 - std::cos(Pi / 4)},
        EaseCase{Ease::OutSine, 0.25f, std::sin(Pi / 8)}, EaseCase{Ease::OutSine, 0.5f, std::sin(Pi / 4)},
        EaseCase{Ease::InOutSine, 0.25f, (1 - std::cos(Pi / 4)) / 2}, EaseCase{Ease::InQuad, 0.5f, 0.25},
        EaseCase{Ease::OutQuad, 0.5f, 0.75}, EaseCase{Ease::InOutQuad, 0.25f, 0.125},
        EaseCase{Ease::InOutQuad, 0.75f, 0.875}, EaseCase{Ease::InCubic, 0.5f, 0.125},
        EaseCase{Ease::OutCubic, 0.5f, 0.875}, EaseCase{Ease::InOutCubic, 0.25f, 4 * 0.25 * 0.25 * 0.25},
        EaseCase{Ease::InQuart, 0.5f, 0.0625}, EaseCase{Ease::OutQuart, 0.5f, 0.9375},
        EaseCase{Ease::InQuint, 0.5f, 0.03125}, EaseCase{Ease::OutQuint, 0.5f, 0.96875},
        EaseCase{Ease::InOutQuint, 0.75f, 1 - std::pow(0.5, 5) / 2},
        EaseCase{Ease::InExpo, 0.5f, std::pow(2, -5)}, EaseCase{Ease::OutExpo, 0.5f, 1 - std::pow(2, -5)},
        EaseCase{Ease::InOutExpo, 0.25f, std::pow(2, -5) / 2},
        EaseCase{Ease::InCirc, 0.5f, 1 - std::sqrt(0.75)}, EaseCase{Ease::OutCirc, 0.5f, std::sqrt(0.75)},
        EaseCase{Ease::InOutCirc, 0.25f, (1 - std::sqrt(0.75)) / 2},
        EaseCase{Ease::InBack, 0.5f, C3 * 0.125 - C1 * 0.25},
        EaseCase{Ease::OutBack, 0.5f, 1 + C3 * -0.125 + C1 * 0.25},
        EaseCase{Ease::InOutBack, 0.25f, (0.25 * ((C1 * 1.525 + 1) * 0.5 - C1 * 1.525)) / 2},
        EaseCase{Ease::OutElastic, 0.5f, std::pow(2, -5) * std::sin((5 - 0.75) * 2 * Pi / 3) + 1},
        EaseCase{Ease::InElastic, 0.5f, -std::pow(2, -5) * std::sin((5 - 10.75) * 2 * Pi / 3)},
        EaseCase{Ease::OutBounce, 0.2f, 7.5625 * 0.04},
        EaseCase{Ease::OutBounce, 0.5f, 7.5625 * std::pow(0.5 - 1.5 / 2.75, 2) + 0.75},
        EaseCase{Ease::InBounce, 0.8f, 1 - 7.5625 * 0.04},
        EaseCase{Ease::InOutBounce, 0.25f, (1 - (7.5625 * std::pow(0.5 - 1.5 / 2.75, 2) + 0.75)) / 2}));

TEST(EaseEnds, EveryEaseStartsAtZeroAndEndsAtOne) {
    // The loop relies on Linear and InOutBounce bounding the named eases; one declared outside
    // that range would not be checked here.
    for (int i = static_cast<int>(Ease::Linear); i <= static_cast<int>(Ease::InOutBounce); ++i) {
        auto e = static_cast<Ease>(i);
        // The start has a looser tolerance than the end because a plain 2^(10t - 10) gives 2^-10,
        // about 0.00098, at 0.
        EXPECT_NEAR(Easing::Evaluate(e, 0), 0, 1e-3) << i;
        EXPECT_NEAR(Easing::Evaluate(e, 1), 1, 1e-6) << i;
    }
}

TEST(EaseEnds, BackOvershootsAndUnsetIsTheDefault) {
    // By the Back formulas these are about 1.080 and -0.046, clearly outside the range 0 to 1.
    EXPECT_GT(Easing::Evaluate(Ease::OutBack, 0.7f), 1.0f);
    EXPECT_LT(Easing::Evaluate(Ease::InBack, 0.2f), 0.0f);
    // Unset looks the default up at each evaluation: 0.5^3 = 0.125 now, and 1 - 0.5^2 = 0.75 after
    // the change below.
    Tweens::SetDefaultEase(Ease::InCubic);
    EXPECT_FLOAT_EQ(Easing::Evaluate(Ease::Unset, 0.5f), 0.125f);
    Tweens::SetDefaultEase(Ease::OutQuad);
    EXPECT_FLOAT_EQ(Easing::Evaluate(Ease::Unset, 0.5f), 0.75f);
}

TEST(AnimationCurveTest, HermiteSegmentsWithClampedEnds) {
    AnimationCurve line = AnimationCurve::Linear(0, 0, 1, 2);
    // The line climbs 2 per unit of time, so 0.25 gives 0.5. Outside the keys the nearest end
    // value holds.
    EXPECT_FLOAT_EQ(line.Evaluate(0.25f), 0.5f);
    EXPECT_FLOAT_EQ(line.Evaluate(-1), 0);
    EXPECT_FLOAT_EQ(line.Evaluate(3), 2);

    // Flat tangents: smoothstep between the keys, which are given out of order.
    AnimationCurve smooth({{1, 1, 0, 0}, {0, 0, 0, 0}});
    EXPECT_FLOAT_EQ(smooth.Evaluate(0.5f), 0.5f);
    EXPECT_FLOAT_EQ(smooth.Evaluate(0.25f), 3 * 0.0625f - 2 * 0.015625f);

    // A key is time, value, incoming tangent, outgoing tangent. Infinite tangents turn the segment
    // into a step that holds 0 until the next key.
    AnimationCurve step({{0, 0, 0, INFINITY}, {1, 1, INFINITY, 0}});
    EXPECT_FLOAT_EQ(step.Evaluate(0.9f), 0);
    // AddKey returns the index after sorting by time: 0.5 goes between 0 and 1, so 1.
    EXPECT_EQ(step.AddKey({0.5f, 7, 0, 0}), 1);
    EXPECT_EQ(AnimationCurve().Evaluate(0.5f), 0);
}
