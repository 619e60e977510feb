/*
 * Follows one component and two timed routines through a pause, in steps of 0.1 seconds, to show
 * which clock each wait obeys. The frame counter and game time stop while real time goes on, and
 * waits resume only in a frame that runs.
 */
#include "engine/async/Routine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "support/EngineFixture.h"

#include <string>
#include <vector>

using namespace engine;

namespace {
struct Listener : Behaviour {
    std::vector<std::string> heard;
    int updates = 0;
    void Update() override { ++updates; }
    void OnApplicationPause(bool paused) override { heard.push_back(paused ? "pause" : "resume"); }
    void OnApplicationQuit() override { heard.push_back("quit"); }
};

// resumedAt is a reference used after the wait, so the caller's variable must outlive the routine.
Routine Wait(bool real, float seconds, int& resumedAt) {
    if (real)
        co_await WaitForSecondsRealtime{seconds};
    else
        co_await WaitForSeconds{seconds};
    resumedAt = Time::FrameCount();
}
} // namespace

class PauseTest : public testsupport::EngineTest {};

TEST_F(PauseTest, WhilePausedNoFrameRunsGameTimeStandsAndRealTimeGoesOn) {
    auto* listener = GameObject::Create("Listener")->AddComponent<Listener>();
    int realAt = -1, gameAt = -1;
    listener->StartRoutine(Wait(true, 1.0f, realAt));
    listener->StartRoutine(Wait(false, 1.0f, gameAt));
    Frames(6, 0.1f);
    const int updates = listener->updates;

    Engine::SimulatePause(true);
    // Pausing twice must still send a single "pause", as the final list shows.
    Engine::SimulatePause(true);
    Frames(30, 0.1f);
    EXPECT_EQ(Time::FrameCount(), 6);
    EXPECT_EQ(listener->updates, updates);
    EXPECT_NEAR(Time::CurrentTime(), 0.6, 1e-4);
    // 0.6 before the pause plus 30 * 0.1 during it gives 3.6.
    EXPECT_NEAR(Time::RealtimeSinceStartup(), 3.6, 1e-4);
    EXPECT_EQ(Time::RealtimeMilliseconds(), 3600);
    EXPECT_EQ(realAt, -1) << "nothing resumes while paused";

    Engine::SimulatePause(false);
    Frames(1, 0.1f);
    EXPECT_EQ(realAt, 7)
        << "a real-time wait that ran out during the pause resumes in the first frame after it";
    EXPECT_EQ(gameAt, -1);
    EXPECT_NEAR(Time::CurrentTime(), 0.7, 1e-4);
    Frames(3, 0.1f);
    // Game time gains 0.1 in each of 6 + 1 + 3 frames, so the one-second wait ends in frame 10.
    EXPECT_EQ(gameAt, 10);

    Engine::SimulateQuit();
    EXPECT_EQ(listener->heard, (std::vector<std::string>{"pause", "resume", "quit"}));
    EXPECT_TRUE(Engine::IsQuitting());
}
