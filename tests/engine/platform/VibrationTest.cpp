/*
 * Checks that vibration requests are recorded with their arguments and last for their time on the
 * engine's clock. Time passes only through Engine steps, so no real waiting is involved.
 */
#include "engine/platform/Vibration.h"
#include "engine/core/Engine.h"
#include "support/EngineFixture.h"

using namespace engine;

class VibrationTest : public testsupport::EngineTest {};

TEST_F(VibrationTest, RecordsRequestsAndRunsForTheirTime) {
    Vibration::Vibrate(300, 3, true);
    ASSERT_EQ(Vibration::Records().size(), 1u);
    const auto& r = Vibration::Records()[0];
    EXPECT_EQ(r.kind, VibrationRecord::Kind::Vibrate);
    EXPECT_EQ(r.milliseconds, 300);
    EXPECT_EQ(r.amplitude, 3);
    EXPECT_TRUE(r.cancel);
    EXPECT_TRUE(Vibration::IsVibrating());
    // This reaches 200 of the 300 milliseconds; the single step after it reaches the end.
    Engine::StepFrames(2, 0.1f);
    EXPECT_TRUE(Vibration::IsVibrating());
    Engine::Step(0.1f);
    EXPECT_FALSE(Vibration::IsVibrating());
}

TEST_F(VibrationTest, CancelEndsAVibrationAndResetForgetsAll) {
    Vibration::Vibrate(1000);
    Vibration::Cancel();
    EXPECT_FALSE(Vibration::IsVibrating());
    // A cancel is recorded as an entry of its own, after the vibration it ended.
    ASSERT_EQ(Vibration::Records().size(), 2u);
    EXPECT_EQ(Vibration::Records()[1].kind, VibrationRecord::Kind::Cancel);
    Engine::Reset();
    EXPECT_TRUE(Vibration::Records().empty());
}
