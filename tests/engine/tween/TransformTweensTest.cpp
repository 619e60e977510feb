/*
 * Moves, turns, scales, shakes and kills tweens on a single Transform and checks where it stands
 * after a set number of frames. The fixture makes a fresh object for each test, and the helpers
 * compare vectors by component and read the angle about z. Frame lengths are chosen so that steps
 * land on the moments of interest, such as the top of a hop or the end of a turn.
 */
#include "engine/tween/TransformTweens.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Random.h"
#include "support/EngineFixture.h"

#include <cmath>

using namespace engine;

namespace {

class TransformTweensTest : public testsupport::EngineTest {
protected:
    Transform* t = nullptr;
    void SetUp() override {
        EngineTest::SetUp();
        t = GameObject::Create("Mover")->GetTransform();
    }
};

void ExpectNear(Vector3 a, Vector3 b, float tolerance = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

float ZAngle(Transform* t) {
    return t->LocalEulerAngles().z;
}

} // namespace

TEST_F(TransformTweensTest, MovesInWorldOrLocalSpaceAndOneAxisKeepsTheOthers) {
    auto* parent = GameObject::Create("Parent")->GetTransform();
    parent->SetPosition({10, 0, 0});
    t->SetParent(parent, false);
    tween::Move(t, {10, 5, 0}, 0.5f);
    Frames(5, 0.1f);
    ExpectNear(t->Position(), {10, 5, 0});
    // The parent stands at x = 10, so the world position (10, 5, 0) is (0, 5, 0) locally.
    ExpectNear(t->LocalPosition(), {0, 5, 0});

    tween::LocalMoveX(t, 3, 0.2f);
    tween::ScaleY(t, 2, 0.2f);
    Frames(2, 0.1f);
    ExpectNear(t->LocalPosition(), {3, 5, 0});
    ExpectNear(t->LocalScale(), {1, 2, 1});
    // A single number sets the three axes alike, so y comes down from 2 as x and z come down from
    // 1.
    tween::Scale(t, 0.5f, 0.2f);
    Frames(2, 0.1f);
    ExpectNear(t->LocalScale(), {0.5f, 0.5f, 0.5f});
}

TEST_F(TransformTweensTest, RotateModes) {
    // Fast takes the short way: from 350 to 10 through 0.
    t->SetLocalEulerAngles({0, 0, 350});
    tween::LocalRotate(t, {0, 0, 10}, 1).SetEase(Ease::Linear);
    Frames(5, 0.1f);
    EXPECT_NEAR(ZAngle(t), 0, 1e-2);
    Frames(5, 0.1f);
    EXPECT_NEAR(ZAngle(t), 10, 1e-2);

    // Beyond 360: three incremental turns of -360 complete at 1.5 s, passing every angle on the way.
    t->SetLocalEulerAngles({0, 0, 0});
    bool done = false;
    tween::LocalRotate(t, {0, 0, -360}, 0.5f, RotateMode::FastBeyond360)
        .SetLoops(3, LoopType::Incremental)
        .SetEase(Ease::Linear)
        .OnComplete([&] { done = true; });
    // 0.125 s is a quarter of one 0.5 s play: -90 degrees, read back as 270. 0.125 is also exact
    // in binary, so twelve frames add up to exactly 1.5 s and eleven, at 1.375 s, must not
    // complete it.
    Frames(1, 0.125f);
    EXPECT_NEAR(ZAngle(t), 270, 1e-2);
    Frames(10, 0.125f);
    EXPECT_FALSE(done);
    Frames(1, 0.125f);
    EXPECT_TRUE(done);
    EXPECT_NEAR(std::fmod(ZAngle(t) + 360, 360), 0, 1e-2);

    // Additive: adds the turn to whatever rotation there is.
    t->SetLocalEulerAngles({0, 0, 30});
    tween::LocalRotate(t, {0, 0, 90}, 0.2f, RotateMode::LocalAxisAdd);
    Frames(3, 0.1f);
    // 30 plus the added 90; the third frame lies beyond the 0.2 s end and changes nothing.
    EXPECT_NEAR(ZAngle(t), 120, 1e-2);
}

TEST_F(TransformTweensTest, JumpArcsAndLandsOnTheEnd) {
    t->SetPosition({0, 0, 0});
    float highest = 0;
    // Two hops of height 2 in 1 s give each hop 0.5 s. The fifth 0.05 s frame falls on 0.25 s, the
    // top of a hop, so the largest sampled height can reach 2.
    Sequence s = tween::Jump(t, {4, 0, 0}, 2, 2, 1).SetEase(Ease::Linear);
    for (int i = 0; i < 20; ++i) {
        Frames(1, 0.05f);
        highest = std::max(highest, t->Position().y);
        if (i == 5) {
            // Six frames make 0.3 s, which is 0.6 of a hop. The arc 4 * p * (1 - p) times the
            // height 2 gives 1.92.
            EXPECT_NEAR(t->Position().y, 2 * 4 * 0.6f * 0.4f, 1e-3) << "second hop, on its way up";
        }
    }
    EXPECT_NEAR(highest, 2, 1e-3);
    ExpectNear(t->Position(), {4, 0, 0});
    EXPECT_FALSE(s.IsActive());
}

TEST_F(TransformTweensTest, ShakesAndPunchesStayWithinTheirStrengthAndEndWhereTheyBegan) {
    // A fixed seed makes the shake the same on each run.
    Random::InitState(7);
    t->SetLocalPosition({1, 1, 0});
    tween::ShakePosition(t, 1, 0.5f, 10, 90);
    float furthest = 0;
    // Twelve frames cover the 1 s shake and two more, so the position checked afterwards is the
    // one it settles on.
    for (int i = 0; i < 12; ++i) {
        Frames(1, 0.1f);
        Vector3 off = t->LocalPosition() - Vector3{1, 1, 0};
        furthest = std::max(furthest, off.magnitude());
        EXPECT_EQ(off.z, 0);
    }
    EXPECT_LE(furthest, 0.5f + 1e-4f);
    // Without this, a shake that did not move at all would pass the upper limit.
    EXPECT_GT(furthest, 0.0f);
    ExpectNear(t->LocalPosition(), {1, 1, 0});

    tween::PunchScale(t, {0.5f, 0.5f, 0}, 0.5f, 5);
    Frames(1, 0.05f);
    EXPECT_GT(t->LocalScale().x, 1);
    Frames(10, 0.05f);
    ExpectNear(t->LocalScale(), {1, 1, 1});
}

TEST_F(TransformTweensTest, KillByTransformStopsAllOfItsTweensWhereTheyAre) {
    tween::LocalMove(t, {10, 0, 0}, 1).SetEase(Ease::Linear);
    tween::Jump(t, {0, 0, 0}, 1, 1, 1);
    tween::Scale(t, 3, 1);
    Frames(3, 0.1f);
    Vector3 scale = t->LocalScale();
    // The move, the jump and the scale: the jump is a Sequence and counts as one.
    EXPECT_EQ(Tweens::Kill(t), 3);
    EXPECT_FALSE(Tweens::IsTweening(t));
    Frames(3, 0.1f);
    ExpectNear(t->LocalScale(), scale);
    EXPECT_THROW(tween::Move(nullptr, {}, 1), NullReferenceException);
}
