/*
 * Tests a prize wheel that builds its segments from a list of values and turns until a chosen
 * segment rests at the zero angle. The fixture sets up eight segments, and random draws are
 * scripted where the exact resting angle matters. Tests ask the wheel how long a spin will last,
 * step game time to just before or after that moment, and check the angle and the completion
 * callback.
 */
#include "engine/ui/UiFixture.h"

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/platform/Random.h"
#include "studio/luckyspin/LuckySpinSystem.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace engine;
using LuckySpin::LuckySpinSystem;

namespace {

// Records what the wheel passes to Init, so tests can read it back; an order of -1 means Init has
// not run.
class Segment : public LuckySpin::ElementBase {
public:
    void Init(const std::string& v, int o, int total) override {
        value = v;
        order = o;
        totalElements = total;
    }
    std::string value;
    int order = -1;
    int totalElements = 0;
};

class LuckySpinSystemTest : public uitest::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        Resources::RegisterTemplate("Test segment", [](GameObject& root) { root.AddComponent<Segment>(); });
        auto* go = GameObject::CreateUI("Wheel");
        wheel = go->AddComponent<LuckySpinSystem>();
        wheel->elementTrans = RectTransform::Ensure(*go);
        wheel->elementTemplate = Resources::LoadTemplate<LuckySpin::ElementBase>("Test segment");
        // Eight values make segments of 360 / 8 = 45 degrees, the figure behind the expected
        // angles below.
        wheel->values = {"a", "b", "c", "d", "e", "f", "g", "h"};
        wheel->velocity = 360;
        wheel->stableTime = 0.5f;
        wheel->endDuration = 2;
    }
    void TearDown() override {
        Resources::Unregister("Test segment");
        UiTest::TearDown();
    }
    // Plays frames until `seconds` of game time have passed since the spin began.
    void StepSecondsUntil(float seconds) {
        // The argument counts from the start of the spin, not from the last call, so it must not
        // decrease within a test.
        Engine::StepSeconds(seconds - elapsed);
        elapsed = seconds;
    }
    float elapsed = 0;

    float Angle() const { return wheel->GetGameObject()->GetTransform()->LocalEulerAngles().z; }

    LuckySpinSystem* wheel = nullptr;
};

// Signed distance between two angles, in (-180, 180].
float AngleGap(float a, float b) {
    // The remainder lies between -360 and 360, and one correction brings it into range. For 359.9
    // against 0 it is 359.9, which becomes -0.1, so angles on both sides of zero count as close.
    float d = std::fmod(a - b, 360.0f);
    if (d > 180) d -= 360;
    if (d <= -180) d += 360;
    return d;
}

TEST_F(LuckySpinSystemTest, InitBuildsTheSegmentsOnceAroundTheWheel) {
    wheel->Init();
    // The second call must change nothing: the wheel keeps its eight segments instead of
    // rebuilding with one.
    wheel->Init(std::vector<std::string>{"x"});
    ASSERT_EQ(wheel->NumberElements(), 8);
    ASSERT_EQ(wheel->GetGameObject()->GetTransform()->ChildCount(), 8);
    auto* third = dynamic_cast<Segment*>(wheel->listElements[2].get());
    ASSERT_NE(third, nullptr);
    EXPECT_EQ(third->value, "c");
    EXPECT_EQ(third->totalElements, 8);
    // The segment at index 2 sits at 2 x 45 = 90 degrees.
    EXPECT_NEAR(third->GetGameObject()->GetTransform()->LocalEulerAngles().z, 90, 1e-3);
}

struct Landing {
    int destination;
    float jitter; // the random draw in [0, 1] that sets the offset from the segment's centre
    // Segment n rests at 360 - 45n, plus the offset. Segment 2 gives 270; a draw of 0 takes off
    // 11.25 for 258.75 and a draw of 1 adds it for 281.25. Destination -1 wraps to segment 7,
    // which gives 45.
    float expected;
};

class LuckySpinLandingTest : public LuckySpinSystemTest, public ::testing::WithParamInterface<Landing> {};

TEST_P(LuckySpinLandingTest, TheChosenSegmentComesToRestAtTheZeroAngle) {
    const Landing c = GetParam();
    wheel->Init();
    const float duration = wheel->SpinDuration(c.destination);
    // Has to be scripted before Spin, which makes the draw.
    Random::ScriptValues({c.jitter});
    int completions = 0;
    wheel->Spin(c.destination, [&] { ++completions; });
    EXPECT_TRUE(wheel->IsSpinning());
    StepSecondsUntil(duration - 0.1f);
    EXPECT_EQ(completions, 0);
    StepSecondsUntil(duration + 0.5f);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(wheel->IsSpinning());
    EXPECT_NEAR(AngleGap(Angle(), c.expected), 0, 0.05f);
    EXPECT_GE(Angle(), 0);
    EXPECT_LT(Angle(), 360);
}

// With 8 segments of 45 degrees the jitter spans a quarter segment either side (about 11.25 degrees).
INSTANTIATE_TEST_SUITE_P(Destinations, LuckySpinLandingTest,
                         ::testing::Values(Landing{2, 0.5f, 270}, Landing{0, 0.5f, 0},
                                           Landing{2, 0.0f, 258.75f}, Landing{2, 1.0f, 281.25f},
                                           Landing{7, 0.5f, 45},
                                           // outside the wheel: taken modulo the number of segments
                                           Landing{10, 0.5f, 270}, Landing{-1, 0.5f, 45}));

TEST_F(LuckySpinSystemTest, ASpinDuringASpinIsIgnored) {
    wheel->Init();
    int first = 0, second = 0;
    wheel->Spin(1, [&] { ++first; });
    wheel->Spin(5, [&] { ++second; });
    // The extra 20 seconds would let a queued second spin show itself.
    StepSecondsUntil(wheel->SpinDuration(1) + 20);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);
    // The draw is not scripted here, so the tolerance is the full offset of 11.25 degrees and a
    // little more. Segment 5 would rest near 135, far outside it.
    EXPECT_NEAR(std::fabs(AngleGap(Angle(), 315)), 0, 11.26f);
}

TEST_F(LuckySpinSystemTest, RandomSpinReturnsTheSegmentItSpinsTo) {
    wheel->Init();
    // Fixes the random choice at segment 6, which rests at 360 - 6 x 45 = 90.
    Random::ScriptInts({6});
    Random::ScriptValues({0.5f});
    bool done = false;
    EXPECT_EQ(wheel->RandomSpin([&] { done = true; }), 6);
    StepSecondsUntil(wheel->SpinDuration(6) + 1);
    EXPECT_TRUE(done);
    EXPECT_NEAR(AngleGap(Angle(), 90), 0, 0.05f);
}

TEST_F(LuckySpinSystemTest, ASpinBeforeInitOrWithoutValuesWarnsAndLeavesTheWheelFree) {
    bool done = false;
    wheel->Spin(1, [&] { done = true; });
    EXPECT_FALSE(wheel->IsSpinning());
    EXPECT_EQ(wheel->RandomSpin(nullptr), -1);
    EXPECT_TRUE(Debug::Contains(LogLevel::Warning, "[LuckySpinSystem]"));
    // The refused spins must not leave the wheel marked as spinning, or the spin after Init would
    // be ignored.
    wheel->Init();
    wheel->Spin(1, [&] { done = true; });
    EXPECT_TRUE(wheel->IsSpinning());
}

} // namespace
