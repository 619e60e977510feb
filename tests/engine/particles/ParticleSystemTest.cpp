/*
 * Steps particle systems through time and checks when emission ends, when playback ends and what
 * follows that moment. The tests build a system with NewSystem, call Play and advance the clock
 * with Frames, so the expectations hang on the step sizes. A listener on the same object adds to
 * the counter stopReports, which SetUp clears so that no test sees the reports of the one before.
 */
#include "engine/particles/ParticleSystem.h"
#include "engine/core/GameObject.h"
#include "support/EngineFixture.h"

#include <vector>

using namespace engine;

namespace {

int stopReports = 0;

struct StopListener : Behaviour, ParticleSystemStoppedHandler {
    void OnParticleSystemStopped() override { ++stopReports; }
};

class ParticleSystemTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        stopReports = 0;
    }
    ParticleSystem* NewSystem(float duration, bool loop, float lifetime,
                              ParticleSystemStopAction action = ParticleSystemStopAction::None) {
        auto* go = GameObject::Create("Sparks");
        auto* ps = go->AddComponent<ParticleSystem>();
        ps->SetDuration(duration);
        ps->SetLoop(loop);
        ps->SetStartLifetime(lifetime);
        ps->SetStopAction(action);
        go->AddComponent<StopListener>();
        return ps;
    }
};

} // namespace

TEST_F(ParticleSystemTest, OneShotStopsWhenItsLastParticlesHaveDied) {
    auto* ps = NewSystem(1.0f, false, 0.5f, ParticleSystemStopAction::Callback);
    ps->Play();
    // Two steps of 0.5 reach the duration of 1.0, so emission ends, while particles born late in
    // that time still have some of their 0.5 lifetime left.
    Frames(2, 0.5f);
    EXPECT_FALSE(ps->IsEmitting());
    EXPECT_TRUE(ps->IsPlaying());
    EXPECT_EQ(stopReports, 0);
    // At 1.5, which is duration plus lifetime, the last particle is gone and the stop is reported.
    Frames(1, 0.5f);
    EXPECT_FALSE(ps->IsPlaying());
    EXPECT_EQ(stopReports, 1);
    // Further frames must not report the same stop twice.
    Frames(4, 0.5f);
    EXPECT_EQ(stopReports, 1);
}

TEST_F(ParticleSystemTest, LoopingSystemStopsOnlyAfterStopAndTheParticlesLifetime) {
    auto* ps = NewSystem(1.0f, true, 2.0f, ParticleSystemStopAction::Callback);
    ps->Play();
    Frames(10, 1.0f);
    EXPECT_TRUE(ps->IsEmitting());
    ps->Stop();
    EXPECT_FALSE(ps->IsEmitting());
    // The lifetime of 2.0 runs from Stop: after one second particles are still alive, after the
    // second none are.
    Frames(1, 1.0f);
    EXPECT_TRUE(ps->IsPlaying());
    Frames(1, 1.0f);
    EXPECT_FALSE(ps->IsPlaying());
    EXPECT_EQ(stopReports, 1);
}

TEST_F(ParticleSystemTest, StopActionsDisableDestroyOrReport) {
    struct Case {
        ParticleSystemStopAction action;
        bool activeAfter;
        bool destroyed;
        int reports;
    };
    for (const Case& c : {Case{ParticleSystemStopAction::None, true, false, 0},
                          Case{ParticleSystemStopAction::Disable, false, false, 0},
                          Case{ParticleSystemStopAction::Destroy, true, true, 0},
                          Case{ParticleSystemStopAction::Callback, true, false, 1}}) {
        // SetUp runs once for the whole test, so the loop clears the count itself for each case.
        stopReports = 0;
        auto* ps = NewSystem(0.1f, false, 0.1f, c.action);
        // Taken before time moves on, because the Destroy case removes the object and with it the
        // system that ps points to.
        Ref<GameObject> go(ps->GetGameObject());
        ps->Play();
        Frames(3, 0.1f);
        EXPECT_EQ(go.alive(), !c.destroyed) << int(c.action);
        if (go) {
            EXPECT_EQ(go->ActiveSelf(), c.activeAfter) << int(c.action);
        }
        EXPECT_EQ(stopReports, c.reports) << int(c.action);
    }
}

TEST_F(ParticleSystemTest, SwitchedOffSystemPausesAndReportsNothingUntilBack) {
    auto* ps = NewSystem(1.0f, false, 1.0f, ParticleSystemStopAction::Callback);
    ps->Play();
    Frames(1, 0.5f);
    ps->GetGameObject()->SetActive(false);
    // Five seconds pass while the object is off, yet the clock must stay at the 0.5 it had.
    Frames(10, 0.5f);
    EXPECT_EQ(stopReports, 0);
    EXPECT_FLOAT_EQ(ps->Time(), 0.5f);
    ps->GetGameObject()->SetActive(true);
    // The clock goes from 0.5 to 1.5, short of duration plus lifetime at 2.0, which the step after
    // this reaches.
    Frames(2, 0.5f);
    EXPECT_TRUE(ps->IsPlaying());
    Frames(1, 0.5f);
    EXPECT_FALSE(ps->IsPlaying());
    EXPECT_EQ(stopReports, 1);
}

TEST_F(ParticleSystemTest, PlayWhileEmittingCarriesOnAndAfterStopStartsAfresh) {
    auto* ps = NewSystem(2.0f, false, 1.0f);
    ps->Play();
    Frames(1, 1.0f);
    // Emission is still running, so this call must not set the clock back to zero.
    ps->Play();
    EXPECT_FLOAT_EQ(ps->Time(), 1.0f);
    ps->Stop();
    ps->Play();
    EXPECT_FLOAT_EQ(ps->Time(), 0.0f);
    EXPECT_TRUE(ps->IsEmitting());
}
