/*
 * Keeps the main thread's part of asynchronous work: a queue of posted functions that Drain runs,
 * the completion and failure logging of task states, and a registry of live coroutine frames.
 * Waits refer to a frame by serial and token instead of by handle, so a resume that comes too late
 * matches nothing and is ignored. A frame may be bound to an object, and that object's death turns
 * the next resume or orphan sweep into a cancellation. The queue has a mutex because any thread
 * may post; the registry has none, and RegisterTaskFrame demands the main thread.
 */
#include "engine/async/MainThread.h"
#include "engine/async/Task.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/OwnerLink.h"

#include <cstdio>
#include <cstdlib>
#include <deque>
#include <mutex>
#include <thread>
#include <unordered_map>
#include <unordered_set>

namespace engine {

// ---- Main-thread queue ----

namespace {
struct Posted {
    std::function<void()> work;
    OwnerLink poster; // bound when posted by an object's code on the main thread
    bool fromMainThread;
};
std::mutex queueMutex;
std::deque<Posted> queue;

std::string DescribePoster(const Posted& p) {
    if (!p.fromMainThread) return "posted from another thread";
    if (!p.poster.IsBound()) return "posted on the main thread";
    return "posted by " + Engine::Describe(p.poster.Get());
}
// Set during static initialisation, so the thread that runs the program's initialisers counts as
// the main one.
const std::thread::id mainThreadId = std::this_thread::get_id();
} // namespace

void MainThread::Post(std::function<void()> work) {
    const Object* poster = RunningFor::Current();
    Posted p{std::move(work), poster ? OwnerLink(poster) : OwnerLink(), IsMainThread()};
    std::lock_guard lock(queueMutex);
    queue.push_back(std::move(p));
}

int MainThread::Drain() {
    int ran = 0;
    // Work posted by the work itself runs in the same drain, with a bound against a task that
    // keeps posting itself.
    for (int round = 0; round < 10000; ++round) {
        // The batch is swapped out so that work runs with the mutex free; Post takes the same
        // mutex and would otherwise deadlock. If A posts B, round 0 runs A, round 1 runs B, round
        // 2 finds the queue empty and the result is 2.
        std::deque<Posted> batch;
        {
            std::lock_guard lock(queueMutex);
            if (queue.empty()) break;
            batch.swap(queue);
        }
        for (auto& posted : batch) {
            ++ran;
            // A throw ends just this piece of work: it still counts as run, and the rest of the
            // batch follows.
            try {
                posted.work();
            } catch (const std::exception& e) {
                Debug::LogError(Debug::Format("Exception in main-thread work {0}: {1}", DescribePoster(posted), e.what()));
            } catch (...) {
                Debug::LogError(Debug::Format("Exception in main-thread work {0}.", DescribePoster(posted)));
            }
        }
    }
    return ran;
}

bool MainThread::IsMainThread() { return std::this_thread::get_id() == mainThreadId; }

void detail::FailOffMainThread(const char* call) {
    std::fprintf(stderr, "engine call %s made from a thread other than the main one\n", call);
    std::abort();
}

void MainThread::Reset() {
    std::lock_guard lock(queueMutex);
    queue.clear();
}

// ---- Task states and frames ----

namespace detail {

// The last chance to report a failure that no one has observed; cancellation is not logged.
TaskStateBase::~TaskStateBase() {
    if (error && !observed && !canceled) LogFailure();
}

// An exception_ptr reveals its type only by being rethrown, hence the throw and catch on the spot.
void TaskStateBase::SetError(std::exception_ptr e) {
    error = e;
    try {
        std::rethrow_exception(e);
    } catch (const OperationCanceledException&) {
        canceled = true;
    } catch (...) {
    }
}

void TaskStateBase::LogFailure() {
    observed = true;
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        Debug::LogError(Debug::Format("Exception in a task: {0}", e.what()));
    } catch (...) {
        Debug::LogError("Exception in a task.");
    }
}

void TaskStateBase::Finish() {
    done = true;
    // A forgotten task logs its failure now instead of when its state dies. LogFailure sets
    // observed, so the destructor does not log it again.
    if (error && forgotten && !observed && !canceled) LogFailure();
    continuations.RunOnce([](const Delegate<void()>& c) { c(); });
}

namespace {
struct Frame {
    std::coroutine_handle<> handle;
    TaskPromiseBase* promise = nullptr;
    std::shared_ptr<TaskStateBase> state;
    OwnerLink owner;
};
// `bound` holds the serials of frames with an owner, so the orphan sweep can skip the others. Each
// of them must also be in `live`, because the sweep looks them up with at(), which throws on a
// missing key.
struct Frames {
    std::unordered_map<uint64_t, Frame> live;
    std::unordered_set<uint64_t> bound;
};
Frames& F() {
    static Frames frames;
    return frames;
}
// Serials are not reused, even after DestroyAllTaskFrames, so an old one cannot reach a newer
// frame.
uint64_t nextSerial = 1;

// Its object is gone: the frame is dropped without running another line of it, and the task
// finishes as cancelled, so that whoever awaits it goes on.
void Cancel(uint64_t serial) {
    auto it = F().live.find(serial);
    if (it == F().live.end()) return;
    // The entry leaves the registry before destroy(), which runs the destructors of the
    // coroutine's locals and may lead back here. The moved-out Frame also keeps the state alive
    // once the promise is gone.
    Frame f = std::move(it->second);
    F().live.erase(it);
    F().bound.erase(serial);
    f.handle.destroy();
    // A task that had already finished keeps its outcome, and its continuations are not run a
    // second time.
    if (f.state->done) return;
    f.state->SetError(std::make_exception_ptr(OperationCanceledException()));
    f.state->Finish();
}
} // namespace

uint64_t RegisterTaskFrame(std::coroutine_handle<> h, TaskPromiseBase* promise, std::shared_ptr<TaskStateBase> state,
                           const Object* owner) {
    RequireMainThread("a task's start");
    uint64_t serial = nextSerial++;
    F().live[serial] = Frame{h, promise, std::move(state), owner ? OwnerLink(owner) : OwnerLink()};
    if (owner) F().bound.insert(serial);
    return serial;
}

void UnregisterTaskFrame(uint64_t serial) {
    CancelWait({Waiter::Kind::Task, serial, 0});
    F().live.erase(serial);
    F().bound.erase(serial);
}

void SetTaskFrameOwner(uint64_t serial, const Object* owner) {
    auto it = F().live.find(serial);
    if (it == F().live.end()) return;
    if (!owner) {
        it->second.owner = OwnerLink();
        F().bound.erase(serial);
        return;
    }
    it->second.owner = OwnerLink(owner);
    F().bound.insert(serial);
}

bool IsTaskWaiting(uint64_t serial, uint32_t token) {
    auto it = F().live.find(serial);
    return it != F().live.end() && it->second.promise->self.token == token && it->second.owner.IsAlive();
}

void ResumeTaskFrame(uint64_t serial, uint32_t token, std::exception_ptr waitError) {
    auto it = F().live.find(serial);
    if (it == F().live.end() || it->second.promise->self.token != token) return;
    if (!it->second.owner.IsAlive()) {
        Cancel(serial);
        return;
    }
    it->second.promise->waitError = std::move(waitError);
    // The handle is copied out because the resumed code may end this task or start others, either
    // of which can invalidate `it`.
    std::coroutine_handle<> h = it->second.handle;
    // Makes the owner the current object while the coroutine runs, which is where Post takes its
    // poster from.
    RunningFor running(it->second.owner.Get());
    h.resume();
}

std::string DescribeTask(uint64_t serial) {
    auto it = F().live.find(serial);
    if (it == F().live.end()) return "a task that has ended";
    if (!it->second.owner.IsBound()) return "a task";
    return "a task of " + Engine::Describe(it->second.owner.Get());
}

void CancelOrphanedTasks() {
    if (F().bound.empty()) return;
    // Collected first, since Cancel erases from `bound` and the continuations it runs may start
    // tasks that insert into it.
    std::vector<uint64_t> orphans;
    for (uint64_t serial : F().bound)
        if (!F().live.at(serial).owner.IsAlive()) orphans.push_back(serial);
    for (uint64_t serial : orphans) Cancel(serial);
}

void DestroyAllTaskFrames() {
    // Starts from begin() each time, as destroying one frame may remove others. Finish is not
    // called here, so this does not wake what awaits these tasks.
    while (!F().live.empty()) {
        auto it = F().live.begin();
        auto h = it->second.handle;
        F().live.erase(it);
        h.destroy();
    }
    F().bound.clear();
}

} // namespace detail

Task<> DelayAsync(float seconds, bool realTime) { co_await Delay{seconds, realTime}; }
Task<> NextFrameAsync() { co_await WaitForNextFrame{}; }
Task<> WaitUntilAsync(std::function<bool()> predicate) { co_await WaitUntil(std::move(predicate)); }

} // namespace engine
