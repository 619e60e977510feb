#include "engine/async/Scheduler.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

#include <algorithm>
#include <deque>
#include <queue>
#include <vector>

namespace engine::detail {
namespace {

// Game time is a sum of float steps; a little slack keeps a 1 s wait from slipping a frame.
constexpr double kSlack = 1e-5;

struct Entry {
    uint64_t seq;
    int frame;
    Resume resume;
};
struct Timer {
    double at;
    uint64_t seq;
    int frame;
    Resume resume;
    bool operator>(const Timer& o) const { return at != o.at ? at > o.at : seq > o.seq; }
};
struct Predicate {
    uint64_t seq;
    int frame;
    std::function<bool()> test;
    Resume resume;
};

struct LaneState {
    std::vector<Entry> nextFrame;
    std::priority_queue<Timer, std::vector<Timer>, std::greater<>> game, real;
    std::vector<Predicate> predicates;
    std::deque<Resume> ready;
};

struct SchedulerState {
    LaneState lanes[2];
    std::vector<Entry> endOfFrame;
    uint64_t seq = 0;
};
SchedulerState state;

LaneState& L(Lane lane) {
    return state.lanes[lane == Lane::Update ? 0 : 1];
}

void CollectTimers(std::priority_queue<Timer, std::vector<Timer>, std::greater<>>& heap, double now,
                   int frame, std::vector<Entry>& due) {
    std::vector<Timer> notYet;
    while (!heap.empty() && heap.top().at <= now + kSlack) {
        Timer t = heap.top();
        heap.pop();
        if (t.frame >= frame)
            notYet.push_back(std::move(t));
        else
            due.push_back({t.seq, t.frame, std::move(t.resume)});
    }
    for (auto& t : notYet)
        heap.push(std::move(t));
}

void Run(const Resume& r) {
    try {
        r();
    } catch (const std::exception& e) {
        Debug::LogError(Debug::Format("Exception in a resumed wait: {0}", e.what()));
    } catch (...) {
        Debug::LogError("Exception in a resumed wait.");
    }
}

} // namespace

void ScheduleNextFrame(Lane lane, Resume resume) {
    L(lane).nextFrame.push_back({++state.seq, Time::FrameCount(), std::move(resume)});
}
void ScheduleGameSeconds(Lane lane, double seconds, Resume resume) {
    L(lane).game.push(
        {Time::GameSeconds() + std::max(0.0, seconds), ++state.seq, Time::FrameCount(), std::move(resume)});
}
void ScheduleRealSeconds(Lane lane, double seconds, Resume resume) {
    L(lane).real.push(
        {Time::RealSeconds() + std::max(0.0, seconds), ++state.seq, Time::FrameCount(), std::move(resume)});
}
void ScheduleUntil(Lane lane, std::function<bool()> predicate, Resume resume) {
    L(lane).predicates.push_back({++state.seq, Time::FrameCount(), std::move(predicate), std::move(resume)});
}
void ScheduleEndOfFrame(Resume resume) {
    state.endOfFrame.push_back({++state.seq, Time::FrameCount(), std::move(resume)});
}
void ScheduleReady(Lane lane, Resume resume) {
    L(lane).ready.push_back(std::move(resume));
}

void RunLane(Lane lane) {
    LaneState& s = L(lane);
    int frame = Time::FrameCount();
    std::vector<Entry> due;

    std::vector<Entry> keep;
    for (auto& e : s.nextFrame) {
        if (e.frame < frame)
            due.push_back(std::move(e));
        else
            keep.push_back(std::move(e));
    }
    s.nextFrame = std::move(keep);
    CollectTimers(s.game, Time::GameSeconds(), frame, due);
    CollectTimers(s.real, Time::RealSeconds(), frame, due);

    std::vector<Predicate> waiting;
    auto predicates = std::move(s.predicates);
    s.predicates.clear();
    for (auto& p : predicates) {
        bool met = false;
        if (p.frame < frame) {
            try {
                met = p.test();
            } catch (const std::exception& e) {
                Debug::LogError(Debug::Format("Exception in a wait condition: {0}", e.what()));
                continue;
            }
        }
        if (met)
            due.push_back({p.seq, p.frame, std::move(p.resume)});
        else
            waiting.push_back(std::move(p));
    }
    for (auto& p : s.predicates)
        waiting.push_back(std::move(p));
    s.predicates = std::move(waiting);

    // What a resumed wait makes ready (a routine that ends wakes its waiters) runs before the next
    // due wait, so that a chain finishes within the lane's run.
    auto runReady = [&s] {
        while (!s.ready.empty()) {
            Resume r = std::move(s.ready.front());
            s.ready.pop_front();
            Run(r);
        }
    };
    std::sort(due.begin(), due.end(), [](const Entry& a, const Entry& b) { return a.seq < b.seq; });
    for (auto& e : due) {
        Run(e.resume);
        runReady();
    }
    runReady();
}

void RunEndOfFrame() {
    auto list = std::move(state.endOfFrame);
    state.endOfFrame.clear();
    for (auto& e : list)
        Run(e.resume);
}

void ResetScheduler() {
    state = SchedulerState{};
}

size_t PendingWaits() {
    size_t n = state.endOfFrame.size();
    for (auto& l : state.lanes)
        n += l.nextFrame.size() + l.game.size() + l.real.size() + l.predicates.size() + l.ready.size();
    return n;
}

} // namespace engine::detail
