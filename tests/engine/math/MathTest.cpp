/*
 * Checks the maths types against values worked out by hand, without a running engine. Quaternions
 * get the closest look: Euler angles must read back from 0 up to 360, at the poles too, and
 * rotations must apply in a fixed order. ExpectNear compares numbers, while RotationBetween
 * compares what two quaternions do, which is what counts where different angles describe one
 * rotation. The rest pins down edge cases such as clamping, halves, zero lengths and shared
 * borders.
 */
#include "engine/math/Color.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

namespace engine {
// Readable failures for the maths types.
void PrintTo(const Vector3& v, std::ostream* os) {
    *os << "(" << v.x << ", " << v.y << ", " << v.z << ")";
}
// GoogleTest finds these printers by argument-dependent lookup, so they must stay in the namespace
// of the vectors.
void PrintTo(const Vector2& v, std::ostream* os) {
    *os << "(" << v.x << ", " << v.y << ")";
}
} // namespace engine

using namespace engine;

namespace {

constexpr float Tolerance = 1e-3f;

// Components are compared as plain numbers, so an angle of 359.999 does not count as near 0.
void ExpectNear(Vector3 actual, Vector3 expected, float tolerance = Tolerance) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << ::testing::PrintToString(actual);
    EXPECT_NEAR(actual.y, expected.y, tolerance) << ::testing::PrintToString(actual);
    EXPECT_NEAR(actual.z, expected.z, tolerance) << ::testing::PrintToString(actual);
}

// The rotation between two quaternions in degrees, without Quaternion::Angle's snap of tiny angles to 0.
double RotationBetween(Quaternion a, Quaternion b) {
    // The rotation that leads from a to b. Its vector part has the length sin(angle / 2) and its w
    // is cos(angle / 2), so a quarter turn gives 0.7071 for both, atan2 gives 45 and doubling
    // gives 90. Taking |w| makes q and -q count as one rotation, and atan2 stays exact near 0,
    // where an arc cosine would lose small angles.
    Quaternion d = Quaternion::Inverse(a.normalized()) * b.normalized();
    double v = std::sqrt(double(d.x) * d.x + double(d.y) * d.y + double(d.z) * d.z);
    return 2.0 * std::atan2(v, std::fabs(double(d.w))) * 180.0 / 3.14159265358979323846;
}

TEST(QuaternionTest, EulerReadsBackNormalisedToZeroTo360) {
    struct Case {
        Vector3 in, out;
    };
    // x is found between -90 and 90 and then wrapped, so 100 comes back as 180 - 100 = 80 and -90
    // as 270. In gimbal lock, y = 30 and z = 20 merge into 30 - 20 = 10 at x = 90 and into 30 + 20
    // = 50 at x = -90.
    const Case cases[] = {
        {{0, 0, 0}, {0, 0, 0}},
        {{30, 45, 60}, {30, 45, 60}},
        {{-30, -45, -60}, {330, 315, 300}},
        {{370, 720, -360}, {10, 0, 0}},
        {{0, 0, -90}, {0, 0, 270}},
        {{0, -0.00001f, 0}, {0, 0, 0}},
        {{0, 180, 0}, {0, 180, 0}},
        // Past the pole, x folds back and y and z turn half way round.
        {{100, 0, 0}, {80, 180, 180}},
        {{180, 0, 0}, {0, 180, 180}},
        // Gimbal lock: only y - z (x = 90) or y + z (x = -90) survives, read with z = 0.
        {{90, 30, 0}, {90, 30, 0}},
        {{90, 30, 20}, {90, 10, 0}},
        {{-90, 30, 20}, {270, 50, 0}},
        // Near the pole every angle must still come back.
        {{89.9f, 10, 20}, {89.9f, 10, 20}},
        {{-89.95f, 40, 70}, {270.05f, 40, 70}},
    };
    for (const Case& c : cases) {
        Vector3 e = Quaternion::Euler(c.in).eulerAngles();
        ExpectNear(e, c.out, 0.01f);
        // 360 itself is out of range. For the input -0.00001, simply adding 360 would round to
        // exactly 360 in a float, so such tiny negatives need to end at 0.
        for (float a : {e.x, e.y, e.z}) {
            EXPECT_GE(a, 0.0f);
            EXPECT_LT(a, 360.0f);
        }
    }
}

TEST(QuaternionTest, EulerReadBackIsTheSameRotationEverywhere) {
    double worst = 0;
    for (float x = -90; x <= 90; x += 0.05f)
        for (float y = -180; y < 180; y += 37)
            for (float z = -180; z < 180; z += 41) {
                // Compares rotations and not angles, because close to the poles quite different y
                // and z can describe the same turn. The fine steps in x cover the passage into
                // gimbal lock from both sides.
                Quaternion q = Quaternion::Euler(x, y, z);
                worst = std::max(worst, RotationBetween(q, Quaternion::Euler(q.eulerAngles())));
            }
    EXPECT_LT(worst, 1e-3);
}

TEST(QuaternionTest, RotatesVectorsZThenXThenY) {
    struct Case {
        Quaternion q;
        Vector3 in, out;
    };
    // A positive quarter turn takes right to up about z, forward to right about y, and up to
    // forward about x. The axis of length 5 must be normalised: the vector of length 2 keeps its
    // length.
    const Case cases[] = {
        {Quaternion::Euler(0, 0, 90), Vector3::right(), Vector3::up()},
        {Quaternion::Euler(0, 90, 0), Vector3::forward(), Vector3::right()},
        {Quaternion::Euler(90, 0, 0), Vector3::up(), Vector3::forward()},
        // z first (right -> up), then x (up -> forward), then y (forward -> right).
        {Quaternion::Euler(90, 90, 90), Vector3::right(), Vector3::right()},
        {Quaternion::Euler(90, 0, 90), Vector3::right(), Vector3::forward()},
        {Quaternion::AngleAxis(180, Vector3::up()), {1, 2, 3}, {-1, 2, -3}},
        {Quaternion::AngleAxis(90, {0, 0, 5}), {2, 0, 0}, {0, 2, 0}},
        {Quaternion::identity(), {1, 2, 3}, {1, 2, 3}},
    };
    for (const Case& c : cases)
        ExpectNear(c.q * c.in, c.out);
}

TEST(QuaternionTest, ProductsInverseAndSlerp) {
    Quaternion a = Quaternion::Euler(10, 20, 30), b = Quaternion::Euler(-40, 5, 70);
    Vector3 v{1, -2, 0.5f};
    // In a product the right-hand factor acts first.
    ExpectNear((a * b) * v, a * (b * v));
    ExpectNear(Quaternion::Inverse(a) * (a * v), v);
    EXPECT_LT(RotationBetween(a * Quaternion::Inverse(a), Quaternion::identity()), 1e-3);

    // Slerp clamps 2 to 1 and stops at 90 degrees; the unclamped form goes on to 2 * 90 = 180.
    Quaternion from = Quaternion::identity(), to = Quaternion::Euler(0, 0, 90);
    ExpectNear(Quaternion::Slerp(from, to, 0.5f).eulerAngles(), {0, 0, 45});
    ExpectNear(Quaternion::Slerp(from, to, 2.0f).eulerAngles(), {0, 0, 90});
    ExpectNear(Quaternion::SlerpUnclamped(from, to, 2.0f).eulerAngles(), {0, 0, 180});
    // The short way round, also when the target is given with the opposite sign.
    Quaternion flipped{-to.x, -to.y, -to.z, -to.w};
    // Without a change of sign the path would take the long way of 270 degrees, and its middle
    // would read 225 instead of 45.
    ExpectNear(Quaternion::Slerp(from, flipped, 0.5f).eulerAngles(), {0, 0, 45});

    EXPECT_NEAR(Quaternion::Angle(Quaternion::Euler(0, 0, 30), Quaternion::Euler(0, 0, 100)), 70, Tolerance);
    EXPECT_NEAR(Quaternion::Angle(to, flipped), 0, Tolerance);
    // No axis, no rotation: a non-unit result would shrink whatever it is multiplied with.
    EXPECT_EQ(Quaternion::AngleAxis(45, Vector3::zero()), Quaternion::identity());
}

TEST(MathfTest, AngleHelpers) {
    struct Case {
        float current, target, delta;
    };
    // Results lie above -180 and up to 180, so a half turn is +180 in both directions. From 350 to
    // 10 the difference of -340 gains 360 and becomes 20.
    const Case cases[] = {
        {0, 90, 90},   {0, 270, -90}, {350, 10, 20},  {10, 350, -20}, {0, 180, 180},
        {180, 0, 180}, {720, 0, 0},   {-90, 90, 180}, {0, -181, 179},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(Mathf::DeltaAngle(c.current, c.target), c.delta, Tolerance)
            << c.current << " -> " << c.target;

    // Repeat stays in the range for negative input as well, where a plain remainder would give -1.
    // MoveTowards stops at its target: 9 plus 3 gives 10, not 12.
    EXPECT_NEAR(Mathf::Repeat(-1, 360), 359, Tolerance);
    EXPECT_NEAR(Mathf::Repeat(370, 360), 10, Tolerance);
    EXPECT_EQ(Mathf::MoveTowards(0, 10, 3), 3);
    EXPECT_EQ(Mathf::MoveTowards(9, 10, 3), 10);
    EXPECT_EQ(Mathf::MoveTowards(0, -10, 3), -3);
}

TEST(MathfTest, RoundingAndInterpolation) {
    // Halves go to the even neighbour, so 0.5 and 2.5 both round down while 1.5 rounds up.
    EXPECT_EQ(Mathf::RoundToInt(0.5f), 0);
    EXPECT_EQ(Mathf::RoundToInt(1.5f), 2);
    EXPECT_EQ(Mathf::RoundToInt(2.5f), 2);
    EXPECT_EQ(Mathf::RoundToInt(-1.5f), -2);
    EXPECT_EQ(Mathf::FloorToInt(-0.5f), -1);
    EXPECT_EQ(Mathf::CeilToInt(-0.5f), 0);
    EXPECT_EQ(Mathf::Lerp(2, 4, 1.5f), 4);
    EXPECT_EQ(Mathf::LerpUnclamped(2, 4, 1.5f), 5);
    EXPECT_EQ(Mathf::InverseLerp(2, 4, 3), 0.5f);
    // A range without length gives 0 instead of a division by zero.
    EXPECT_EQ(Mathf::InverseLerp(2, 2, 3), 0);
    EXPECT_EQ(Mathf::Sign(0), 1);
    EXPECT_TRUE(Mathf::Approximately(1.0f, 1.0f + 1e-7f));
    EXPECT_FALSE(Mathf::Approximately(1.0f, 1.001f));
}

TEST(VectorTest, AnglesDistancesAndSteps) {
    EXPECT_NEAR(Vector2::Angle({1, 0}, {0, 3}), 90, Tolerance);
    EXPECT_NEAR(Vector2::Angle({1, 0}, {-2, 0}), 180, Tolerance);
    EXPECT_NEAR(Vector2::Angle({1, 1}, {1, 1}), 0, Tolerance);
    EXPECT_EQ(Vector2::Angle({0, 0}, {1, 0}), 0);
    EXPECT_NEAR(Vector3::Angle({1, 0, 0}, {0, 0, -1}), 90, Tolerance);
    EXPECT_EQ(Vector3::Angle({0, 0, 0}, {0, 0, 1}), 0);

    EXPECT_EQ(Vector2::Distance({1, 1}, {4, 5}), 5);
    EXPECT_EQ(Vector2(3, 4).normalized(), Vector2(0.6f, 0.8f));
    EXPECT_EQ(Vector3(0, 0, 0).normalized(), Vector3::zero());
    // The distance is 5, so a step of 1 covers a fifth of (3, 4). A step longer than the distance
    // ends on the target, and one of 0 at the target must not divide 0 by 0.
    EXPECT_EQ(Vector2::MoveTowards({0, 0}, {3, 4}, 1), Vector2(0.6f, 0.8f));
    EXPECT_EQ(Vector2::MoveTowards({0, 0}, {3, 4}, 10), Vector2(3, 4));
    EXPECT_EQ(Vector3::MoveTowards({1, 1, 1}, {1, 1, 1}, 0), Vector3(1, 1, 1));
    EXPECT_EQ(Vector3::Cross(Vector3::right(), Vector3::up()), Vector3::forward());
}

TEST(RectTest, ContainsTakesTheMinimumEdgesButNotTheMaximum) {
    // Leaving out the maximum edges means that rectangles side by side do not both claim a point
    // on their border.
    Rect r{0, 0, 10, 20};
    EXPECT_TRUE(r.Contains({0, 0}));
    EXPECT_TRUE(r.Contains({9.99f, 19.99f}));
    EXPECT_FALSE(r.Contains({10, 5}));
    EXPECT_FALSE(r.Contains({5, 20}));
    EXPECT_FALSE(r.Contains({-0.01f, 5}));
    EXPECT_TRUE(r.Overlaps({5, 5, 10, 10}));
    EXPECT_FALSE(r.Overlaps({10, 0, 5, 5})) << "touching edges do not overlap";
    // MinMax takes corners where the constructor takes a size: 4 - 1 = 3 wide and 6 - 2 = 4 high.
    EXPECT_EQ(Rect::MinMax(1, 2, 4, 6), Rect(1, 2, 3, 4));
    EXPECT_EQ(r.center(), Vector2(5, 10));
}

TEST(ColorTest, LerpClampsAndWithAlphaKeepsTheColour) {
    Color a = Color::black(), b = Color::white();
    EXPECT_EQ(Color::Lerp(a, b, 2), b);
    EXPECT_EQ(Color::Lerp(a, b, 0.5f), Color(0.5f, 0.5f, 0.5f, 1));
    // Black plus -1 times the way to white gives -1 for each colour, with no clamping; alpha is 1
    // at both ends and stays so.
    EXPECT_EQ(Color::LerpUnclamped(a, b, -1), Color(-1, -1, -1, 1));
    EXPECT_EQ(Color::red().WithAlpha(0.25f), Color(1, 0, 0, 0.25f));
}

} // namespace
