/*
 * Holds what routines and tasks wait for and resumes them once it is due. Add stores a wait under
 * a rising sequence number and lists that number by kind; Take undoes both. A lane run first moves
 * its due waits out of the lists, then resumes them in the order they began, so resumed code can
 * freely begin or cancel waits. End-of-frame waits sit in one set shared by both lanes and have
 * their own run. Work from other threads must come through the main-thread queue, as the state has
 * no lock.
 */
#include "engine/async/Scheduler.h"

#include "engine/async/MainThread.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

#include <algorithm>
#include <deque>
#include <set>
#include <unordered_map>
#include <utility>
#include <vector>

namespace engine::detail {
namespace {

// Game time is a sum of float steps; a little slack keeps a 1 s wait from slipping a frame.
constexpr double kSlack = 1e-5;

enum class WaitKind : uint8_t { NextFrame, GameTime, RealTime, Condition, EndOfFrame };

struct Pending {
    Waiter waiter;
    WaitKind kind;
    int frame; // the frame it began in: nothing resumes in the frame it began
    double at;
    std::function<bool()> condition;
    std::function<void()> work; // end-of-frame work of no waiter
};

using TimerSet = std::set<std::pair<double, uint64_t>>;
// The sets hold sequence numbers into the pending map; timers pair theirs with the due time, so
// the earliest comes first and equal times keep begin order.
struct LaneState {
    std::set<uint64_t> nextFrame, conditions;
    TimerSet game, real;
    std::deque<Waiter> ready;
};

struct SchedulerState {
    LaneState lanes[2];
    std::set<uint64_t> endOfFrame;
    std::unordered_map<uint64_t, Pending> pending; // by sequence number, which is the order waits began
    // Maps a waiter's key to the sequence number of its one pending wait.
    std::unordered_map<uint64_t, uint64_t> byWaiter;
    uint64_t seq = 0;
};
SchedulerState state;

// Tasks use lane 0 and routines lane 1; this must agree with the mapping from Lane in L.
LaneState& LaneOf(Waiter w) {
    return state.lanes[w.kind == Waiter::Kind::Task ? 0 : 1];
}
LaneState& L(Lane lane) {
    return state.lanes[lane == Lane::Update ? 0 : 1];
}
// Interleaves the two kinds so that equal ids don't collide: task 5 gives 10, routine 5 gives 11.
// The token is left out, so a cancel finds the wait whichever token it carries.
uint64_t Key(Waiter w) {
    return w.id * 2 + (w.kind == Waiter::Kind::Routine ? 1 : 0);
}

void Unindex(uint64_t seq, const Pending& p) {
    LaneState& l = LaneOf(p.waiter);
    switch (p.kind) {
    case WaitKind::NextFrame: l.nextFrame.erase(seq); break;
    // The stored time must be exactly the one inserted, as it is part of the set's key.
    case WaitKind::GameTime: l.game.erase({p.at, seq}); break;
    case WaitKind::RealTime: l.real.erase({p.at, seq}); break;
    case WaitKind::Condition: l.conditions.erase(seq); break;
    case WaitKind::EndOfFrame: state.endOfFrame.erase(seq); break;
    }
}

// Takes the wait out of every list; its condition goes with it.
Pending Take(std::unordered_map<uint64_t, Pending>::iterator it) {
    uint64_t seq = it->first;
    Pending p = std::move(it->second);
    state.pending.erase(it);
    Unindex(seq, p);
    auto owner = state.byWaiter.find(Key(p.waiter));
    // Erased only if it still names this wait; ownerless end-of-frame work has no entry here.
    if (owner != state.byWaiter.end() && owner->second == seq) state.byWaiter.erase(owner);
    return p;
}

void Add(Waiter w, WaitKind kind, double at, std::function<bool()> condition = {}) {
    RequireMainThread("a wait");
    // Clears the waiter's earlier wait first; otherwise the new entry in byWaiter would hide it
    // and it could no longer be cancelled.
    CancelWait(w);
    uint64_t seq = ++state.seq;
    state.pending.emplace(seq, Pending{w, kind, Time::FrameCount(), at, std::move(condition), {}});
    state.byWaiter[Key(w)] = seq;
    LaneState& l = LaneOf(w);
    switch (kind) {
    case WaitKind::NextFrame: l.nextFrame.insert(seq); break;
    case WaitKind::GameTime: l.game.insert({at, seq}); break;
    case WaitKind::RealTime: l.real.insert({at, seq}); break;
    case WaitKind::Condition: l.conditions.insert(seq); break;
    case WaitKind::EndOfFrame: state.endOfFrame.insert(seq); break;
    }
}

bool IsWaiting(Waiter w) {
    return w.kind == Waiter::Kind::Routine ? IsRoutineWaiting(w.id, w.token) : IsTaskWaiting(w.id, w.token);
}

std::string Describe(Waiter w) {
    return w.kind == Waiter::Kind::Routine ? DescribeRoutine(w.id) : DescribeTask(w.id);
}

// Exceptions stop here, so one failing waiter doesn't keep the rest of the run from resuming.
void Resume(Waiter w, std::exception_ptr error) {
    try {
        if (w.kind == Waiter::Kind::Routine)
            ResumeRoutine(w.id, w.token, std::move(error));
        else
            ResumeTaskFrame(w.id, w.token, std::move(error));
    } catch (const std::exception& e) {
        Debug::LogError(Debug::Format("Exception in a resumed wait of {0}: {1}", Describe(w), e.what()));
    } catch (...) {
        Debug::LogError(Debug::Format("Exception in a resumed wait of {0}.", Describe(w)));
    }
}

struct Due {
    uint64_t seq;
    Waiter waiter;
    std::exception_ptr error;
    std::function<void()> work;
};

void TakeDue(uint64_t seq, std::vector<Due>& due, std::exception_ptr error = {}) {
    auto it = state.pending.find(seq);
    if (it == state.pending.end()) return;
    Pending p = Take(it);
    due.push_back({seq, p.waiter, std::move(error), std::move(p.work)});
}

void CollectFrames(std::set<uint64_t>& list, int frame, std::vector<Due>& due) {
    // Numbers are gathered first because TakeDue erases from the very set being walked.
    std::vector<uint64_t> seqs;
    for (uint64_t seq : list) {
        // Sequence order is begin order, and frames only grow along it.
        if (state.pending.at(seq).frame >= frame) break;
        seqs.push_back(seq);
    }
    for (uint64_t seq : seqs) TakeDue(seq, due);
}

void CollectTimers(TimerSet& timers, double now, int frame, std::vector<Due>& due) {
    std::vector<uint64_t> seqs;
    for (const auto& [at, seq] : timers) {
        // A 1 s wait begun at 10.0 is due at 11.0; at 10.999995 the slack raises the limit to
        // 11.000005, so it ends in this frame.
        if (at > now + kSlack) break;
        // Skips rather than breaks: the set is ordered by time, so an older wait may follow one
        // begun in this frame.
        if (state.pending.at(seq).frame < frame) seqs.push_back(seq);
    }
    for (uint64_t seq : seqs) TakeDue(seq, due);
}

// A condition is tested only while its waiter still waits on it; one that throws ends the wait
// with its exception, which the waiter then meets at its co_await.
void TestConditions(LaneState& l, int frame, std::vector<Due>& due) {
    std::vector<uint64_t> seqs;
    for (uint64_t seq : l.conditions)
        if (state.pending.at(seq).frame < frame) seqs.push_back(seq);
    for (uint64_t seq : seqs) {
        auto it = state.pending.find(seq);
        if (it == state.pending.end()) continue;
        if (!IsWaiting(it->second.waiter)) {
            Take(it);
            continue;
        }
        // Held here while it runs: the condition may end its own waiter.
        std::function<bool()> condition = std::move(it->second.condition);
        bool met = false;
        std::exception_ptr error;
        try {
            met = condition();
        } catch (...) {
            error = std::current_exception();
        }
        // Looked up again, since the condition may have cancelled this wait or added others, which
        // can invalidate the iterator.
        it = state.pending.find(seq);
        if (it == state.pending.end()) continue;
        if (met || error)
            TakeDue(seq, due, std::move(error));
        else
            it->second.condition = std::move(condition);
    }
}

} // namespace

void ScheduleNextFrame(Waiter w) { Add(w, WaitKind::NextFrame, 0); }
void ScheduleGameSeconds(Waiter w, double seconds) {
    // A negative delay counts as zero, which still waits for the next frame because timers begun
    // in the current one are skipped.
    Add(w, WaitKind::GameTime, Time::GameSeconds() + std::max(0.0, seconds));
}
void ScheduleRealSeconds(Waiter w, double seconds) {
    Add(w, WaitKind::RealTime, Time::RealSeconds() + std::max(0.0, seconds));
}
void ScheduleUntil(Waiter w, std::function<bool()> condition) {
    Add(w, WaitKind::Condition, 0, std::move(condition));
}
void ScheduleEndOfFrame(Waiter w) { Add(w, WaitKind::EndOfFrame, 0); }
void ScheduleEndOfFrame(std::function<void()> work) {
    RequireMainThread("end-of-frame work");
    uint64_t seq = ++state.seq;
    state.pending.emplace(seq, Pending{{}, WaitKind::EndOfFrame, Time::FrameCount(), 0, {}, std::move(work)});
    state.endOfFrame.insert(seq);
}

void Wake(Waiter w) {
    if (w.kind == Waiter::Kind::Routine) {
        RequireMainThread("a routine's wake-up");
        LaneOf(w).ready.push_back(w);
    } else {
        // Posting lets a task be woken from any thread; the token is compared only when the queue
        // drains.
        MainThread::Post([w] { Resume(w, nullptr); });
    }
}

void CancelWait(Waiter w) {
    auto owner = state.byWaiter.find(Key(w));
    if (owner == state.byWaiter.end()) return;
    auto it = state.pending.find(owner->second);
    state.byWaiter.erase(owner);
    if (it != state.pending.end()) Take(it);
}

void RunLane(Lane lane) {
    // Runs before anything is collected, so a task whose object is gone is cancelled rather than
    // resumed.
    if (lane == Lane::Update) CancelOrphanedTasks();
    LaneState& l = L(lane);
    int frame = Time::FrameCount();
    std::vector<Due> due;
    CollectFrames(l.nextFrame, frame, due);
    CollectTimers(l.game, Time::GameSeconds(), frame, due);
    CollectTimers(l.real, Time::RealSeconds(), frame, due);
    TestConditions(l, frame, due);

    // What a resumed wait makes ready (a routine that ends wakes its waiters) runs before the next
    // due wait, so that a chain finishes within the lane's run.
    auto runReady = [&l] {
        while (!l.ready.empty()) {
            Waiter w = l.ready.front();
            // Copied and popped before resuming, because the resumed routine may push to the same
            // queue.
            l.ready.pop_front();
            Resume(w, nullptr);
        }
    };
    // Merges the four sources into begin order: a timer with number 3 resumes before a next-frame
    // wait with number 7.
    std::sort(due.begin(), due.end(), [](const Due& a, const Due& b) { return a.seq < b.seq; });
    for (auto& d : due) {
        // The wait has already left the lists, so if an earlier resume ended this waiter, the
        // lookup by id and token is what makes this call do nothing.
        Resume(d.waiter, std::move(d.error));
        runReady();
    }
    runReady();
}

void RunEndOfFrame() {
    std::vector<Due> due;
    // Frames aren't compared here, so a wait begun this frame ends in it. Whatever is added during
    // the run misses this snapshot and stays for the next one.
    std::vector<uint64_t> seqs(state.endOfFrame.begin(), state.endOfFrame.end());
    for (uint64_t seq : seqs) TakeDue(seq, due);
    for (auto& d : due) {
        if (d.work)
            Engine::Guard("end-of-frame work", d.work);
        else
            Resume(d.waiter, nullptr);
    }
}

// Drops every wait and queued wake-up unresumed and restarts the sequence at 0.
void ResetScheduler() { state = SchedulerState{}; }

size_t PendingWaits() {
    size_t n = state.pending.size();
    // Routines already woken but not yet resumed count too; woken tasks sit in the main-thread
    // queue and don't.
    for (auto& l : state.lanes) n += l.ready.size();
    return n;
}

} // namespace engine::detail
