/*
 * Checks three small feedback helpers: vibration that obeys the player's setting, the timer that
 * adds up play time, and particles placed on a transform or under a finger. The tests read the
 * results from shared state, such as the vibration records, the saved user data, the particle pool
 * and the log. The fixture registers the player state content before the tests read or write that
 * data.
 */
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Template.h"
#include "engine/input/Input.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/platform/Vibration.h"
#include "engine/render/Camera.h"
#include "game/controllers/ParticleController.h"
#include "game/controllers/TimerController.h"
#include "game/controllers/VibrationController.h"
#include "game/core/data/DataManager.h"
#include "game/core/data/PlayerStateContent.h"
#include "studio/effect/ParSystemCallMaster.h"
#include "support/EngineFixture.h"

#include <cmath>

using namespace engine;
using Kelu::BinaryData::DataManager;

namespace {

void ExpectNear(Vector3 a, Vector3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-3);
    EXPECT_NEAR(a.y, b.y, 1e-3);
    EXPECT_NEAR(a.z, b.z, 1e-3);
}

class FeedbackTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        game::RegisterPlayerStateContent();
    }
    static UserData& User() { return DataManager::Instance().LocalData().UserData(); }
};

} // namespace

TEST_F(FeedbackTest, VibrationFollowsTheSetting) {
    DataManager::Instance().LocalData().SettingData().IsVibrate = false;
    VibrationController::OnVibration(300, 3, true);
    EXPECT_TRUE(Vibration::Records().empty());
    DataManager::Instance().LocalData().SettingData().IsVibrate = true;
    VibrationController::OnVibration(300, 3, true);
    // One record proves that the earlier call was dropped, not held back until the setting was on.
    ASSERT_EQ(Vibration::Records().size(), 1u);
    EXPECT_EQ(Vibration::Records()[0].milliseconds, 300);
    EXPECT_EQ(Vibration::Records()[0].amplitude, 3);
    EXPECT_TRUE(Vibration::IsVibrating());
    VibrationController::CancelVibration();
    EXPECT_FALSE(Vibration::IsVibrating());
}

TEST_F(FeedbackTest, PlayTimeCountsFromAFirstTickAFifthOfASecondAfterStart) {
    User().StoryDuration = 40;
    GameObject::Create("Timer")->AddComponent<TimerController>();
    // Frames of 1/8 s: Start runs in the first, at 0.125 s, so the first tick is due at 0.325 s.
    Frames(2, 0.125f);
    EXPECT_EQ(User().StoryDuration, 40);
    // Two frames reach 0.25 s, short of the tick; the third, at 0.375 s, passes 0.325 s.
    Frames(1, 0.125f);
    EXPECT_EQ(User().StoryDuration, 41);
    EXPECT_EQ(User().WorkDuration, 1);
    // A chapter starting resets its own counter; counting goes on from there, once a second.
    User().StoryDuration = 0;
    // Ten frames in all reach 1.25 s, less than a second after the first tick; the eleventh, at
    // 1.375 s, brings the next one.
    Frames(7, 0.125f);
    EXPECT_EQ(User().StoryDuration, 0);
    Frames(1, 0.125f);
    EXPECT_EQ(User().StoryDuration, 1);
    Frames(16, 0.125f);
    EXPECT_EQ(User().StoryDuration, 3);
    // 1 + 1 + 2 ticks: only the story's counter was reset, not this one.
    EXPECT_EQ(User().WorkDuration, 4);
}

TEST_F(FeedbackTest, ParticlePlaysOnATransformOrWhereTheFingerTouched) {
    auto* camGo = GameObject::Create("Main Camera");
    camGo->GetTransform()->SetPosition({0, 0, -10});
    camGo->AddComponent<Camera>()->SetIsMain(true);
    auto controller = ParticleController::Instance();
    auto tap = std::make_shared<Template>("Tap", [](GameObject& root) {
        auto* ps = root.AddComponent<ParticleSystem>();
        ps->SetLoop(false);
        ps->SetDuration(0.2f);
        ps->SetStartLifetime(0.2f);
    });
    controller->particleSO = std::make_shared<ParticleSO>();
    // The id is an index: 4 is the effect, 3 an empty entry and 5 lies past the end, which the
    // warnings at the bottom rely on.
    controller->particleSO->particleObjs = {nullptr, nullptr, nullptr, nullptr, tap};

    // A parent that is moved, turned and scaled: the effect must still land under the finger.
    auto* canvas = GameObject::Create("Canvas")->GetTransform();
    canvas->SetPosition({3, -2, 0});
    canvas->SetLocalEulerAngles({0, 0, 30});
    canvas->SetLocalScale({2, 2, 1});
    // The frame after this lets the input system take in the touch before the controller asks for
    // its position.
    Input::SimulateTouchDown(0, {300, 500});
    Frames(1);
    controller->PlayParticleByPos(canvas, 4);
    auto& pool = Kelu::Effect::ParSystemCallMaster::Instance().ParHolders()[0]->pool;
    GameObject* fx = pool.ListCurrent()[0].get();
    ExpectNear(fx->GetTransform()->Position(), Camera::Main()->ScreenToWorldPoint({300, 500, 20}));
    EXPECT_EQ(fx->GetTransform()->Parent(), canvas);

    auto* button = GameObject::Create("Button")->GetTransform();
    button->SetPosition({1, 1, 0});
    controller->PlayParticle(button, 4);
    // No frame has passed since the first effect, which is still in use, so the second play adds
    // another instance at index 1.
    ExpectNear(pool.ListCurrent()[1]->GetTransform()->Position(), {1, 1, 0});
    Frames(1);
    EXPECT_TRUE(pool.ListCurrent()[1]->GetComponent<ParticleSystem>()->IsPlaying());

    controller->PlayParticle(button, 5);
    controller->PlayParticle(button, 3);
    // Neither refused id may add an instance, so the pool keeps the two from above.
    EXPECT_EQ(pool.ListCurrent().size(), 2u);
    EXPECT_TRUE(Debug::Contains(LogLevel::Warning, "[ParticleController] There is no particle with id 5."));
    EXPECT_TRUE(Debug::Contains(LogLevel::Warning, "[ParticleController] There is no particle with id 3."));
}
