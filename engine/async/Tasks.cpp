#include "engine/async/MainThread.h"
#include "engine/async/Task.h"
#include "engine/core/Log.h"

#include <deque>
#include <mutex>
#include <thread>
#include <unordered_map>

namespace engine {

// ---- Main-thread queue ----

namespace {
std::mutex queueMutex;
std::deque<std::function<void()>> queue;
const std::thread::id mainThreadId = std::this_thread::get_id();
} // namespace

void MainThread::Post(std::function<void()> work) {
    std::lock_guard lock(queueMutex);
    queue.push_back(std::move(work));
}

int MainThread::Drain() {
    int ran = 0;
    // Work posted by the work itself runs in the same drain, with a bound against a task that
    // keeps posting itself.
    for (int round = 0; round < 10000; ++round) {
        std::deque<std::function<void()>> batch;
        {
            std::lock_guard lock(queueMutex);
            if (queue.empty()) break;
            batch.swap(queue);
        }
        for (auto& work : batch) {
            ++ran;
            try {
                work();
            } catch (const std::exception& e) {
                Debug::LogError(Debug::Format("Exception in main-thread work: {0}", e.what()));
            } catch (...) {
                Debug::LogError("Exception in main-thread work.");
            }
        }
    }
    return ran;
}

bool MainThread::IsMainThread() { return std::this_thread::get_id() == mainThreadId; }

void MainThread::Reset() {
    std::lock_guard lock(queueMutex);
    queue.clear();
}

// ---- Task states and frames ----

namespace detail {

TaskStateBase::~TaskStateBase() {
    if (error && !observed && !canceled) LogFailure();
}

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
    if (error && forgotten && !observed && !canceled) LogFailure();
    auto list = std::move(continuations);
    continuations.clear();
    for (auto& c : list) c();
}

namespace {
struct Frame {
    std::coroutine_handle<> handle;
    bool bound = false;
    std::shared_ptr<LifeLink> owner;
};
std::unordered_map<uint64_t, Frame>& Frames() {
    static std::unordered_map<uint64_t, Frame> frames;
    return frames;
}
uint64_t nextSerial = 1;
} // namespace

uint64_t RegisterTaskFrame(std::coroutine_handle<> h) {
    uint64_t serial = nextSerial++;
    Frames()[serial] = Frame{h, false, nullptr};
    return serial;
}

void UnregisterTaskFrame(uint64_t serial) { Frames().erase(serial); }

void SetTaskFrameOwner(uint64_t serial, Object* owner) {
    auto it = Frames().find(serial);
    if (it == Frames().end()) return;
    it->second.bound = true;
    it->second.owner = owner ? owner->Link() : nullptr;
}

void ResumeTaskFrame(uint64_t serial) {
    auto it = Frames().find(serial);
    if (it == Frames().end()) return;
    Frame f = it->second;
    if (f.bound && !(f.owner && f.owner->object)) {
        // Its object is gone: drop the frame instead of running code that belongs to it.
        Frames().erase(it);
        f.handle.destroy();
        return;
    }
    f.handle.resume();
}

void DestroyAllTaskFrames() {
    while (!Frames().empty()) {
        auto it = Frames().begin();
        auto h = it->second.handle;
        Frames().erase(it);
        h.destroy();
    }
}

} // namespace detail

Task<> DelayAsync(float seconds, bool realTime) { co_await Delay{seconds, realTime}; }
Task<> NextFrameAsync() { co_await WaitForNextFrame{}; }
Task<> WaitUntilAsync(std::function<bool()> predicate) { co_await WaitUntil(predicate); }

} // namespace engine
