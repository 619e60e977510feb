#include "support/EngineFixture.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "studio/common/InternetManager.h"
#include "studio/common/Timer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;
using Kelu::Common::Timer;

namespace {

class Host : public Behaviour {};

class TimerTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        host = GameObject::Create("Host")->AddComponent<Host>();
        timer = std::make_unique<Timer>(host);
        timer->OnStart = [this] { events.push_back("start@" + Now()); };
        timer->OnTimeChange = [this](int s) { events.push_back(std::to_string(s) + "@" + Now()); };
        timer->OnDone = [this] { events.push_back("done@" + Now()); };
    }
    void TearDown() override {
        // The timer was built on the host, so it goes before the base fixture takes the engine
        // down.
        timer.reset();
        EngineTest::TearDown();
    }
    // Whole seconds of game time, rounded to tenths, as text.
    static std::string Now() {
        // For example 1.04 s gives 10.9, is cut to 10, becomes 1.0, prints as 1.000000 and is
        // shortened to "1.00".
        return std::to_string(static_cast<int>(Time::GameSeconds() * 10 + 0.5) / 10.0).substr(0, 4);
    }

    Host* host = nullptr;
    std::unique_ptr<Timer> timer;
    std::vector<std::string> events;
};

TEST_F(TimerTest, CountsDownOneChangeASecondThenIsDone) {
    timer->Start(3, false);
    EXPECT_TRUE(timer->IsRunning);
    Engine::StepSeconds(3.5);
    EXPECT_EQ(events,
              (std::vector<std::string>{"start@0.00", "3@0.00", "2@1.00", "1@2.00", "0@3.00", "done@3.00"}));
    EXPECT_FALSE(timer->IsRunning);
}

TEST_F(TimerTest, ZeroSecondsIsDoneAtOnceAndStopWithDoneRaisesItOnce) {
    timer->Start(0, false);
    EXPECT_EQ(events, (std::vector<std::string>{"start@0.00", "0@0.00", "done@0.00"}));
    events.clear();
    // No step has run yet, so this second start still reports 0.00.
    timer->Start(5, true);
    Engine::StepSeconds(1.5);
    timer->Stop(true);
    Engine::StepSeconds(3);
    EXPECT_EQ(events, (std::vector<std::string>{"start@0.00", "5@0.00", "4@1.00", "done@1.50"}));
    EXPECT_EQ(timer->CurrentTime(), 0);
}

TEST_F(TimerTest, APauseHoldsTheCountAndTheInterruptedSecondCountsAgain) {
    timer->Start(3, false);
    Engine::StepSeconds(0.5);
    timer->PauseClock = true;
    Engine::StepSeconds(5);
    timer->PauseClock = false;
    Engine::StepSeconds(1.2);
    // Noticed at the end of the first second (1 s), released at 5.5 s, then one full second more.
    ASSERT_GE(events.size(), 3u);
    EXPECT_EQ(events[2], "2@6.50");

    events.clear();
    // The earlier run stands at 2 and would tick again at 7.5 s, within the 1.1 s stepped from
    // here (6.7 s). Exactly three events therefore also show that a new start replaces the old
    // countdown.
    timer->Start(3, false);
    Engine::StepSeconds(0.2);
    timer->PauseClock = true;
    Engine::StepSeconds(0.3);
    timer->PauseClock = false; // over before the second ends: delays nothing
    Engine::StepSeconds(0.6);
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[2].substr(0, 1), "2");
}

TEST_F(TimerTest, TheCountdownEndsQuietlyWithItsHost) {
    timer->Start(3, false);
    host->GetGameObject()->SetActive(false);
    Engine::StepSeconds(4);
    // These are the start and the first value, both raised inside Start before the host went
    // inactive.
    EXPECT_EQ(events.size(), 2u);
}

TEST_F(TimerTest, WaitInternetCallsOnceTheNetworkIsReachable) {
    Application::SetInternetReachability(NetworkReachability::NotReachable);
    EXPECT_FALSE(Kelu::Common::InternetManager::IsInternetAvailable());
    int calls = 0;
    Kelu::Common::InternetManager::WaitInternet(*host, [&] { ++calls; });
    Engine::StepFrames(5);
    EXPECT_EQ(calls, 0);
    Application::SetInternetReachability(NetworkReachability::ReachableViaCarrierDataNetwork);
    Engine::StepFrames(2);
    EXPECT_EQ(calls, 1);
}

} // namespace
