/*
 * Checks how tasks complete, fail and get cancelled, and on which thread and in which frame their
 * continuations run. A task starts inside the call that creates it and goes on until it has to
 * wait; frames then resume it. Results from completion sources, posted work and worker threads
 * reach the waiting code through the same frame loop. Tests therefore look once before running a
 * frame and again after it.
 */
#include "engine/async/MainThread.h"
#include "engine/async/Task.h"
#include "engine/async/Worker.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "support/EngineFixture.h"

#include <thread>

using namespace engine;

class TaskTest : public testsupport::EngineTest {};

namespace {
// Finishes without ever suspending, so awaiting it continues at once in the same call.
Task<int> Immediate(int v) { co_return v; }

Task<int> AddAfterDelay(int v, float seconds, std::vector<int>& frames) {
    co_await WaitForSeconds{seconds};
    frames.push_back(Time::FrameCount());
    co_return v + 1;
}

Task<> Chain(std::vector<std::string>& log) {
    log.push_back("start");
    int a = co_await Immediate(1);
    log.push_back("sync " + std::to_string(a));
    // This local lives in the suspended coroutine's frame, so the reference given to the inner
    // task stays valid through its delay.
    std::vector<int> frames;
    int b = co_await AddAfterDelay(a, 0.5f, frames);
    log.push_back("later " + std::to_string(b));
}

struct Owner : Behaviour {};

Task<> BoundWork(Owner* owner, int& steps) {
    // From here on the task's life is tied to the owner: once that is destroyed, the waits below
    // end in cancellation instead of resuming.
    co_await BindTo{owner};
    ++steps;
    co_await WaitForSeconds{0.5f};
    ++steps;
}
} // namespace

TEST_F(TaskTest, CompletedAwaitContinuesSynchronouslyAndLaterOnesResumeOnTheLoop) {
    std::vector<std::string> log;
    Task<> t = Chain(log);
    EXPECT_EQ(log, (std::vector<std::string>{"start", "sync 1"}));
    EXPECT_FALSE(t.IsDone());
    // 30 frames are only just the 0.5 s delay and the outer task has not gone on yet; two more
    // bring its last entry.
    Frames(30);
    EXPECT_EQ(log.size(), 2u);
    Frames(2);
    EXPECT_EQ(log.back(), "later 2");
    EXPECT_TRUE(t.IsCompletedSuccessfully());
}

TEST_F(TaskTest, RealTimeDelayRunsAtTimeScaleZero) {
    Time::SetTimeScale(0);
    Task<> t = DelayAsync(0.05f, true);
    // Two steps make 0.04 s, short of 0.05 s; four make 0.08 s.
    Frames(2, 0.02f);
    EXPECT_FALSE(t.IsDone());
    Frames(2, 0.02f);
    EXPECT_TRUE(t.IsDone());
    Task<> game = DelayAsync(0.05f, false);
    // 0.2 s of real time is four times the delay, but at scale 0 none of it counts as game time.
    Frames(10, 0.02f);
    EXPECT_FALSE(game.IsDone());
}

// A bound task used to be dropped unfinished, which left whoever awaited it waiting for ever; it
// now finishes as cancelled, quietly.
TEST_F(TaskTest, BoundTaskNeverResumesIntoADestroyedObjectAndFinishesCancelled) {
    auto* owner = GameObject::Create("Owner")->AddComponent<Owner>();
    int steps = 0;
    Task<> t = BoundWork(owner, steps);
    bool awaiterWentOn = false;
    auto waiter = [](Task<> inner, bool& wentOn) -> Task<> {
        try {
            // Awaiting a cancelled task throws here, so code that awaits bound work has to expect
            // this exception.
            co_await inner;
        } catch (const OperationCanceledException&) {
            wentOn = true;
        }
    }(t, awaiterWentOn);
    EXPECT_EQ(steps, 1);
    Object::Destroy(owner->GetGameObject());
    // One second, twice the wait in BoundWork, so the second step would have run if the task had
    // resumed.
    Frames(60);
    EXPECT_EQ(steps, 1);
    EXPECT_TRUE(t.IsCanceled());
    EXPECT_TRUE(awaiterWentOn);
    EXPECT_TRUE(waiter.IsCompletedSuccessfully());
    EXPECT_EQ(Debug::Count(LogLevel::Error, ""), 0);
}

TEST_F(TaskTest, FailuresAreKeptAndForgottenOnesLogged) {
    Task<int> failing = []() -> Task<int> {
        co_await WaitForNextFrame{};
        throw std::runtime_error("lost it");
    }();
    Frames(1);
    EXPECT_TRUE(failing.IsFaulted());
    // The exception stays with the task and is thrown again to whoever asks for the result.
    EXPECT_THROW(failing.Result(), std::runtime_error);

    []() -> Task<> {
        co_await WaitForNextFrame{};
        throw std::runtime_error("nobody listens");
    }().Forget();
    Frames(1);
    EXPECT_TRUE(Debug::Contains(LogLevel::Error, "nobody listens"));
}

TEST_F(TaskTest, CompletionSourceAndCancellation) {
    TaskCompletionSource<std::string> source;
    std::string got;
    auto waiter = [](Task<std::string> t, std::string& out) -> Task<> { out = co_await t; }(source.GetTask(), got);
    source.SetResult("done");
    EXPECT_TRUE(got.empty()); // resumes through the main-thread queue
    Frames(1);
    EXPECT_EQ(got, "done");

    TaskCompletionSource<> cancelled;
    cancelled.SetCanceled();
    // A cancelled source hands out a task that is already finished; no frame is needed.
    EXPECT_TRUE(cancelled.GetTask().IsCanceled());
}

TEST_F(TaskTest, WorkFromAnotherThreadRunsOnTheNextFrame) {
    int value = 0;
    std::thread worker([&] { MainThread::Post([&] { value = 7; }); });
    // Joining first makes sure the work is posted before the checks. The value is still 0, so
    // posting only queues the call, and it runs on the thread that drives the frames.
    worker.join();
    EXPECT_EQ(value, 0);
    Frames(1);
    EXPECT_EQ(value, 7);
}

TEST_F(TaskTest, RoutineAwaitsATask) {
    auto* owner = GameObject::Create("Owner")->AddComponent<Owner>();
    TaskCompletionSource<int> source;
    int got = 0;
    // The routine takes the task by value and so keeps its own handle on it while it waits.
    owner->StartRoutine([](Task<int> t, int& out) -> Routine { out = co_await t; }(source.GetTask(), got));
    Frames(2);
    EXPECT_EQ(got, 0);
    source.SetResult(5);
    Frames(1);
    EXPECT_EQ(got, 5);
}

TEST_F(TaskTest, WorkerResultArrivesOnTheMainThread) {
    Task<int> t = RunOnWorker<int>([] { return 41 + 1; });
    // The worker runs by the real clock, so the loop sleeps between frames; each frame gives a
    // finished result the chance to arrive. The limit ends the loop if none ever does.
    for (int i = 0; i < 10000 && !t.IsDone(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        Frames(1);
    }
    ASSERT_TRUE(t.IsDone());
    EXPECT_EQ(t.Result(), 42);
}
