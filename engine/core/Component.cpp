/*
 * Connects components to the lifecycle and the routine scheduler. Destruction and enabling are
 * handed to Lifecycle, while timed repeats are endless routines whose ids are kept so CancelInvoke
 * can stop them alone.
 */
#include "engine/core/Component.h"

#include "engine/async/Routine.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Log.h"
#include "engine/core/TypeName.h"

#include <typeinfo>

namespace engine {

namespace detail {
RoutineHandle StartRoutineOn(Behaviour* host, Routine routine);
void StopRoutineById(uint64_t id);
} // namespace detail

Transform* Component::GetTransform() const { return owner ? owner->GetTransform() : nullptr; }

std::string Component::TypeName() const { return DisplayNameOf(typeid(*this)); }

void Component::RequestDestroy() {
    if (dynamic_cast<Transform*>(this)) {
        Debug::LogError("A transform cannot be destroyed on its own; destroy its object instead.");
        return;
    }
    // Marked at once but only queued, so the object outlives this call.
    MarkDestroyRequested();
    Lifecycle::QueueDestroy(*this, {});
}

Behaviour::~Behaviour() {
    // The derived part is already gone here, so a virtual hook would reach Behaviour's empty one.
    Lifecycle::Dying(*this, {});
}

void Behaviour::SetEnabled(bool value) {
    Lifecycle::SetEnabled(*this, value, {});
}

bool Behaviour::IsActiveAndEnabled() const {
    GameObject* go = GetGameObject();
    return enabled && go && go->ActiveInHierarchy();
}

RoutineHandle Behaviour::StartRoutine(Routine routine) { return detail::StartRoutineOn(this, std::move(routine)); }

void Behaviour::StopRoutine(const RoutineHandle& handle) {
    // Only ids in this behaviour's own list are stopped; another's handle is ignored.
    for (uint64_t id : routines)
        if (id == handle.Id()) {
            detail::StopRoutineById(id);
            return;
        }
}

void Behaviour::StopAllRoutines() { Engine::EndRoutinesOf(this); }

namespace {
// The parameters live in the coroutine's frame, so the action lasts as long as the routine. Delay
// 1 and interval 0.5 aim at 1, 1.5 and 2 seconds.
Routine Repeat(std::function<void()> action, float delay, float interval) {
    co_await WaitForSeconds{delay};
    for (;;) {
        if (action) action();
        co_await WaitForSeconds{interval};
    }
}
} // namespace

RoutineHandle Behaviour::InvokeRepeating(std::function<void()> action, float delay, float interval) {
    RoutineHandle h = StartRoutine(Repeat(std::move(action), delay, interval));
    if (h.IsRunning()) repeats.push_back(h.Id());
    return h;
}

void Behaviour::CancelInvoke() {
    // Taken out first, so nothing a stop sets off can change the list being walked.
    auto ids = std::move(repeats);
    repeats.clear();
    for (uint64_t id : ids) detail::StopRoutineById(id);
}

} // namespace engine
