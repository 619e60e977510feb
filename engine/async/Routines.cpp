/*
 * Keeps running coroutines in a registry by id and carries each from its first step to its end. A
 * start registers the coroutine and steps it at once; later the scheduler resumes it by id and
 * wait token, and both paths meet in StepRoutine. End takes the entry out, cancels the wait, logs
 * a stored exception, destroys the frame and then wakes those who awaited it. A stop that arrives
 * during a step is only noted and carried out when the step returns.
 */
#include "engine/async/Routine.h"
#include "engine/async/MainThread.h"
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/OwnerLink.h"

#include <algorithm>
#include <unordered_map>

namespace engine {

class RoutineRegistry {
public:
    static void Add(Behaviour* b, uint64_t id) { b->routines.push_back(id); }
    static void Remove(Behaviour* b, uint64_t id) {
        auto& list = b->routines;
        list.erase(std::remove(list.begin(), list.end(), id), list.end());
    }
};

namespace {

struct RoutineState {
    uint64_t id = 0;
    Routine::Handle handle;
    Behaviour* host = nullptr;
    OwnerLink hostLink;
    // True while the coroutine is executing, when destroying its frame would be undefined
    // behaviour.
    bool inStep = false;
    bool stopRequested = false;
    std::vector<detail::Waiter> endWaiters;
};

std::unordered_map<uint64_t, std::unique_ptr<RoutineState>>& Registry() {
    static std::unordered_map<uint64_t, std::unique_ptr<RoutineState>> map;
    return map;
}
uint64_t nextId = 1;

RoutineState* Find(uint64_t id) {
    auto it = Registry().find(id);
    return it == Registry().end() ? nullptr : it->second.get();
}

// Asks the link before handing out the raw pointer, so that End leaves the routine list of a
// destroyed host alone.
Behaviour* LiveHost(const RoutineState& s) { return s.hostLink.IsAlive() ? s.host : nullptr; }

void End(uint64_t id) {
    auto it = Registry().find(id);
    if (it == Registry().end()) return;
    std::unique_ptr<RoutineState> s = std::move(it->second);
    // Out of the map before the frame is destroyed: a destructor in it that stops this id again
    // finds nothing.
    Registry().erase(it);
    // Token 0 will do, because a pending wait is looked up by kind and id alone.
    detail::CancelWait({detail::Waiter::Kind::Routine, id, 0});
    if (Behaviour* host = LiveHost(*s)) RoutineRegistry::Remove(host, id);
    if (auto error = s->handle.promise().error) {
        try {
            std::rethrow_exception(error);
        } catch (const std::exception& e) {
            Debug::LogError(Debug::Format("Exception in a routine of {0}: {1}", Engine::Describe(LiveHost(*s)), e.what()));
        } catch (...) {
            Debug::LogError(Debug::Format("Exception in a routine of {0}.", Engine::Describe(LiveHost(*s))));
        }
    }
    // Woken only after the frame is destroyed, so the routine's locals are gone before a waiter
    // goes on.
    auto waiters = std::move(s->endWaiters);
    s->handle.destroy();
    if (Engine::TearingDown()) return;
    for (auto& w : waiters) detail::Wake(w);
}

void StepRoutine(uint64_t id) {
    RoutineState* s = Find(id);
    if (!s) return;
    s->inStep = true;
    {
        RunningFor running(s->host);
        s->handle.resume();
    }
    s = Find(id);
    if (!s) return;
    s->inStep = false;
    // An exception also leaves the coroutine done, since the promise stores it and then suspends
    // for the last time; End logs it.
    if (s->handle.done() || s->stopRequested) End(id);
}

} // namespace

bool RoutineHandle::IsRunning() const { return id != 0 && Find(id) != nullptr; }

namespace detail {

RoutineHandle StartRoutineOn(Behaviour* host, Routine routine) {
    RequireMainThread("StartRoutine");
    if (!routine.Valid()) return {};
    GameObject* go = host->GetGameObject();
    if (!go || !go->ActiveInHierarchy()) {
        Debug::LogError(Debug::Format("Routine couldn't be started because the game object '{0}' is inactive!",
                                      go ? go->Name() : std::string("?")));
        return {};
    }
    auto s = std::make_unique<RoutineState>();
    uint64_t id = nextId++;
    s->id = id;
    s->handle = routine.Release();
    s->handle.promise().self = {Waiter::Kind::Routine, id, 0};
    s->host = host;
    s->hostLink = OwnerLink(host);
    Registry().emplace(id, std::move(s));
    // Registered with the host before the first step, so code in that step can already stop the
    // routine.
    RoutineRegistry::Add(host, id);
    StepRoutine(id);
    return RoutineHandle(id);
}

void StopRoutineById(uint64_t id) {
    RoutineState* s = Find(id);
    if (!s) return;
    if (s->inStep) s->stopRequested = true;
    else End(id);
}

bool IsRoutineWaiting(uint64_t id, uint32_t token) {
    RoutineState* s = Find(id);
    return s && !s->inStep && s->handle.promise().self.token == token && s->hostLink.IsAlive();
}

void ResumeRoutine(uint64_t id, uint32_t token, std::exception_ptr waitError) {
    RoutineState* s = Find(id);
    // A token that differs belongs to an older wait, whose late end must not resume the current
    // one.
    if (!s || s->handle.promise().self.token != token || s->inStep) return;
    if (!s->hostLink.IsAlive()) {
        End(id);
        return;
    }
    s->handle.promise().waitError = std::move(waitError);
    StepRoutine(id);
}

std::string DescribeRoutine(uint64_t id) {
    RoutineState* s = Find(id);
    return s ? "a routine of " + Engine::Describe(LiveHost(*s)) : std::string("a routine that has ended");
}

RoutineHandle StartNestedRoutine(uint64_t parent, Routine routine) {
    RoutineState* s = Find(parent);
    if (!s || !s->hostLink.IsAlive()) return {};
    RoutineHandle h = StartRoutineOn(s->host, std::move(routine));
    // A nested routine that finished in its first step gives id 0, which the awaiter takes as
    // ready, so the parent continues without suspending.
    return h.IsRunning() ? h : RoutineHandle{};
}

void WhenRoutineEnds(uint64_t id, Waiter w) {
    RoutineState* s = Find(id);
    if (!s) Wake(w);
    else s->endWaiters.push_back(w);
}

} // namespace detail

void Engine::EndRoutinesOf(Behaviour* b) {
    // A copy, because End removes ids from the host's own list during the loop.
    auto ids = b->routines;
    for (uint64_t id : ids) detail::StopRoutineById(id);
    if (TearingDown()) b->routines.clear();
}

} // namespace engine
