// A wait belongs to the routine or task that waits: ending the waiter takes its wait out, so no
// condition of a finished waiter is ever called, and a failing condition ends its waiter.
#include "engine/async/MainThread.h"
#include "engine/async/Routine.h"
#include "engine/async/Task.h"
#include "engine/core/GameObject.h"
#include "support/EngineFixture.h"

#include <memory>
#include <string>

using namespace engine;

namespace {

struct Probe : Behaviour {
    bool ready = false;
    int checks = 0;
    Routine WaitForReady() {
        co_await WaitUntil([this] {
            ++checks;
            return ready;
        });
    }
    Routine CountLocally() {
        int ticks = 0;
        co_await WaitUntil([&] { return ++ticks > 1000; });
    }
    Task<> WaitForReadyAsync() {
        co_await WaitUntil([this] {
            ++checks;
            return ready;
        });
    }
};

struct Poster : Behaviour {
    void Start() override {
        MainThread::Post([] { throw std::runtime_error("bad batch"); });
    }
};

Routine Sleep(int kind) {
    switch (kind) {
    case 0: co_await WaitForSeconds{1000}; break;
    case 1: co_await WaitForSecondsRealtime{1000}; break;
    case 2: co_await WaitForEndOfFrame{}; break;
    case 3: co_await WaitUntil([] { return false; }); break;
    default: co_await WaitWhile([] { return true; }); break;
    }
}

} // namespace

class WaitOwnershipTest : public testsupport::EngineTest {
protected:
    Probe* probe = nullptr;
    void SetUp() override {
        EngineTest::SetUp();
        probe = GameObject::Create("Host")->AddComponent<Probe>();
    }
};

// Each way a routine's life ends, against a condition that reads its object or its own frame.
TEST_F(WaitOwnershipTest, EndingTheWaiterRemovesItsConditionBeforeItIsCalledAgain) {
    probe->StartRoutine(probe->CountLocally());
    Frames(2);
    probe->GetGameObject()->SetActive(false); // frees the routine's frame, which the condition reads
    Frames(2);
    EXPECT_EQ(detail::PendingWaits(), 0u);

    auto* other = GameObject::Create("Other")->AddComponent<Probe>();
    other->StartRoutine(other->WaitForReady());
    Frames(1);
    Object::Destroy(other->GetGameObject()); // frees the object the condition reads
    Frames(3);
    EXPECT_EQ(detail::PendingWaits(), 0u);
}

TEST_F(WaitOwnershipTest, StoppedRoutinesLeaveNoWaitBehind) {
    for (int round = 0; round < 3; ++round) {
        for (int kind = 0; kind < 5; ++kind)
            for (int i = 0; i < 100; ++i) probe->StopRoutine(probe->StartRoutine(Sleep(kind)));
        Frames(1);
        EXPECT_EQ(detail::PendingWaits(), 0u) << "round " << round;
    }
    probe->StartRoutine(Sleep(0));
    probe->StopAllRoutines();
    EXPECT_EQ(detail::PendingWaits(), 0u);
}

TEST_F(WaitOwnershipTest, ABoundTasksConditionIsNeverCalledAfterItsObjectIsGone) {
    Task<> t = probe->WaitForReadyAsync(); // a member task: bound to its object
    Frames(2);
    int checks = probe->checks;
    EXPECT_GT(checks, 0);
    Object::Destroy(probe->GetGameObject());
    Frames(3);
    EXPECT_TRUE(t.IsCanceled());
    EXPECT_EQ(detail::PendingWaits(), 0u);
}

TEST_F(WaitOwnershipTest, AThrowingConditionEndsItsRoutineAndWakesItsAwaiters) {
    RoutineHandle failing = probe->StartRoutine([]() -> Routine {
        co_await WaitUntil([]() -> bool { throw std::runtime_error("no signal"); });
    }());
    bool awaiterWentOn = false;
    probe->StartRoutine([](RoutineHandle h, bool& wentOn) -> Routine {
        co_await h;
        wentOn = true;
    }(failing, awaiterWentOn));
    Frames(2);
    EXPECT_FALSE(failing.IsRunning());
    EXPECT_TRUE(awaiterWentOn);
    EXPECT_TRUE(Debug::Contains(LogLevel::Error, "Exception in a routine of 'Host' (Probe): no signal"));

    Task<> task = []() -> Task<> { co_await WaitWhile([]() -> bool { throw std::runtime_error("lost"); }); }();
    Frames(2);
    EXPECT_TRUE(task.IsFaulted());
    EXPECT_THROW(task.Result(), std::runtime_error);
}

// The awaiters own what they await: a condition that owns heap memory can be written in place.
TEST_F(WaitOwnershipTest, AnOwningConditionWrittenInPlaceLivesForItsWait) {
    auto flag = std::make_shared<bool>(false);
    bool done = false;
    probe->StartRoutine([](std::shared_ptr<bool> f, bool& out) -> Routine {
        co_await WaitUntil([f, label = std::string(64, 'x')] { return *f && label.size() == 64; });
        out = true;
    }(flag, done));
    Frames(2);
    EXPECT_FALSE(done);
    *flag = true;
    Frames(1);
    EXPECT_TRUE(done);
}

TEST_F(WaitOwnershipTest, ATaskAwaitedTwiceGivesBothAwaitersItsValue) {
    TaskCompletionSource<std::string> source;
    Task<std::string> shared = source.GetTask();
    std::string first, second;
    auto read = [](Task<std::string> t, std::string& out) -> Task<> { out = co_await t; };
    auto a = read(shared, first);
    auto b = read(shared, second);
    source.SetResult(std::string(40, 'v'));
    Frames(1);
    EXPECT_EQ(first, std::string(40, 'v'));
    EXPECT_EQ(second, first);

    // A result that cannot be copied goes to the first awaiter; the second is refused.
    auto once = []() -> Task<std::unique_ptr<int>> { co_return std::make_unique<int>(7); }();
    auto take = [](Task<std::unique_ptr<int>> t) -> Task<int> { co_return *co_await t; };
    EXPECT_EQ(take(once).Result(), 7);
    auto refused = take(once);
    EXPECT_TRUE(refused.IsFaulted());
    EXPECT_THROW(refused.Result(), InvalidOperationException);
}

TEST_F(WaitOwnershipTest, FailingMainThreadWorkNamesWhoPostedIt) {
    GameObject::Create("Sender")->AddComponent<Poster>();
    Frames(1);
    EXPECT_TRUE(Debug::Contains(LogLevel::Error, "Exception in main-thread work posted by 'Sender' (Poster): bad batch"));
}
