#include "engine/async/Worker.h"
#include "engine/core/Engine.h"

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <unordered_map>
#include <vector>

namespace engine::detail {
namespace {

struct Job {
    std::string key;
    std::function<void()> run;
};

// A few threads for the whole run. Jobs of one key form a line: the next starts when the one
// before it has finished, so they also run in order across threads.
class WorkerPool {
public:
    ~WorkerPool() {
        {
            std::lock_guard lock(mutex);
            stopping = true;
            ready.clear();
            lines.clear();
        }
        wake.notify_all();
        for (auto& t : threads)
            t.join();
    }

    void Post(Job job) {
        {
            std::lock_guard lock(mutex);
            StartThreads();
            if (!job.key.empty()) {
                auto [line, fresh] = lines.try_emplace(job.key);
                if (!fresh) {
                    line->second.push_back(std::move(job));
                    return;
                }
            }
            ready.push_back(std::move(job));
        }
        wake.notify_one();
    }

    uint64_t Generation() {
        std::lock_guard lock(mutex);
        return generation;
    }

    void PostFrom(uint64_t gen, std::function<void()> work) {
        std::lock_guard lock(mutex);
        if (gen == generation)
            MainThread::Post(std::move(work));
        else
            dropped.push_back(std::move(work)); // let go of by the fence, on the main thread
    }

    // Drops what has not started and waits for what runs; its results are dropped too.
    void Fence() {
        std::deque<Job> notStarted;
        std::unordered_map<std::string, std::deque<Job>> waiting;
        std::vector<std::function<void()>> results;
        {
            std::unique_lock lock(mutex);
            ++generation;
            notStarted.swap(ready);
            waiting.swap(lines);
            idle.wait(lock, [this] { return running == 0; });
            results.swap(dropped);
        }
        // What they hold (the tasks' states) is let go of here, on the main thread and outside the
        // lock: letting go of a task may log its failure.
    }

private:
    void StartThreads() {
        if (!threads.empty()) return;
        unsigned n = std::clamp(std::thread::hardware_concurrency() / 4, 2u, 4u);
        for (unsigned i = 0; i < n; ++i)
            threads.emplace_back([this] { Loop(); });
    }

    void Loop() {
        std::unique_lock lock(mutex);
        for (;;) {
            wake.wait(lock, [this] { return stopping || !ready.empty(); });
            if (stopping) return;
            Job job = std::move(ready.front());
            ready.pop_front();
            ++running;
            lock.unlock();
            job.run();
            job.run = nullptr; // what it captured goes before the next job of its line starts
            lock.lock();
            --running;
            FinishLine(job.key);
            if (running == 0) idle.notify_all();
        }
    }

    // Starts the next job of the finished one's line (a fence may have taken the line away).
    void FinishLine(const std::string& key) {
        if (key.empty()) return;
        auto line = lines.find(key);
        if (line == lines.end()) return;
        if (line->second.empty()) {
            lines.erase(line);
            return;
        }
        ready.push_back(std::move(line->second.front()));
        line->second.pop_front();
        wake.notify_one();
    }

    std::mutex mutex;
    std::condition_variable wake, idle;
    std::deque<Job> ready;
    // A key is here while one of its jobs is queued or running; its deque holds the ones after it.
    std::unordered_map<std::string, std::deque<Job>> lines;
    // Results of work that finished after a fence began.
    std::vector<std::function<void()>> dropped;
    std::vector<std::thread> threads;
    uint64_t generation = 0;
    int running = 0;
    bool stopping = false;
};

WorkerPool& Pool() {
    static WorkerPool pool;
    static const bool installed = [] {
        Engine::AddResetHook("Workers", [] { Pool().Fence(); });
        return true;
    }();
    (void)installed;
    return pool;
}

} // namespace

void PostToWorker(std::string orderKey, std::function<void()> job) {
    Pool().Post({std::move(orderKey), std::move(job)});
}
uint64_t WorkerGeneration() {
    return Pool().Generation();
}
void PostFromWorker(uint64_t generation, std::function<void()> work) {
    Pool().PostFrom(generation, std::move(work));
}

} // namespace engine::detail
