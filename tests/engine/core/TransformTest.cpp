/*
 * Checks how a transform combines position, rotation and scale with its parent's, and what changes
 * when it turns or moves to another parent. Most cases turn about the z axis alone, so angles
 * simply add and the expected values can be worked out by hand.
 */
#include "engine/core/GameObject.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {
// Serves for both lengths and degrees; rotations go through rounded floating-point arithmetic, so
// exact equality would be too strict.
constexpr float Eps = 1e-4f;

void ExpectNear(Vector3 actual, Vector3 expected) {
    EXPECT_NEAR(actual.x, expected.x, Eps);
    EXPECT_NEAR(actual.y, expected.y, Eps);
    EXPECT_NEAR(actual.z, expected.z, Eps);
}
} // namespace

class TransformTest : public testsupport::EngineTest {};

TEST_F(TransformTest, ARotationTurnsVectorsAndPointsAboutItsObject) {
    auto* parent = GameObject::Create("Parent")->GetTransform();
    parent->SetPosition({10, 0, 0});
    parent->SetEulerAngles({0, 0, 90});
    parent->SetLocalScale({2, 2, 2});

    ExpectNear(parent->Rotation() * Vector3{1, 0, 0}, {0, 1, 0});
    ExpectNear(parent->TransformDirection({1, 0, 0}), {0, 1, 0});
    // Scale comes first, then rotation, then position: (1, 0, 0) becomes (2, 0, 0), then (0, 2,
    // 0), then (10, 2, 0). A direction, above, takes only the rotation and keeps its length.
    ExpectNear(parent->TransformPoint({1, 0, 0}), {10, 2, 0});
    ExpectNear(parent->InverseTransformPoint({10, 2, 0}), {1, 0, 0});
    ExpectNear(parent->InverseTransformDirection({0, 1, 0}), {1, 0, 0});
}

TEST_F(TransformTest, RotateTurnsAboutTheLocalAxesOnTopOfTheCurrentRotation) {
    auto* parent = GameObject::Create("Parent")->GetTransform();
    parent->SetEulerAngles({0, 0, 30});
    auto* coin = GameObject::Create("Coin", parent)->GetTransform();
    coin->SetLocalEulerAngles({0, 0, 10});

    coin->Rotate({0, 0, 45});
    EXPECT_NEAR(coin->LocalEulerAngles().z, 55, Eps);
    // The parent's 30 plus the local 55.
    EXPECT_NEAR(coin->EulerAngles().z, 85, Eps);
    coin->Rotate({0, 0, -100});
    // 55 - 100 = -45, which reads back as 315.
    EXPECT_NEAR(coin->LocalEulerAngles().z, 315, Eps) << "read back in [0, 360)";

    // About a turned local z axis a spin stays a spin: the tilt is kept.
    coin->SetLocalEulerAngles({0, 180, 0});
    coin->Rotate({0, 0, 90});
    // The spin acts first and takes x to y, which the half turn about y leaves alone. Applied in
    // the other order, the result would be (0, -1, 0).
    ExpectNear(coin->LocalRotation() * Vector3{1, 0, 0}, {0, 1, 0});
}

TEST_F(TransformTest, KeepWorldReparentingKeepsTheRotationTooAndKeepLocalKeepsTheLocalOne) {
    auto* parent = GameObject::Create("Parent")->GetTransform();
    parent->SetEulerAngles({0, 0, 90});
    auto* kept = GameObject::Create("KeptWorld")->GetTransform();
    kept->SetEulerAngles({0, 0, 30});
    kept->SetPosition({1, 0, 0});
    kept->SetParent(parent, true);
    EXPECT_NEAR(kept->EulerAngles().z, 30, Eps);
    // To keep 30 in the world under a parent at 90, the local angle becomes -60, read back as 300.
    EXPECT_NEAR(kept->LocalEulerAngles().z, 300, Eps);
    ExpectNear(kept->Position(), {1, 0, 0});

    auto* local = GameObject::Create("KeptLocal")->GetTransform();
    local->SetLocalEulerAngles({0, 0, 30});
    local->SetParent(parent, false);
    EXPECT_NEAR(local->LocalEulerAngles().z, 30, Eps);
    // Here the local 30 stays and the world angle becomes 90 + 30.
    EXPECT_NEAR(local->EulerAngles().z, 120, Eps);
}
