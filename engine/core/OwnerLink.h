#pragma once
// The one spelling of "this runs on behalf of an object": delegates, routines, tasks, tweens and
// delayed calls keep an OwnerLink to their object and do nothing once IsAlive() is false.
// RunningFor names the object whose code the engine is running, so that what that code makes to
// run later is linked to it by default.
#include "engine/core/Object.h"

#include <memory>

namespace engine {

class OwnerLink {
public:
    // Bound to no object: always alive.
    OwnerLink() = default;
    // Bound to `owner` (a null owner counts as already gone).
    explicit OwnerLink(const Object* owner) : bound(true), link(owner ? owner->Link() : nullptr) {}

    bool IsBound() const { return bound; }
    bool IsAlive() const { return !bound || (link && link->object); }
    // The owner while it lives, else null.
    Object* Get() const { return link ? link->object : nullptr; }

private:
    bool bound = false;
    std::shared_ptr<LifeLink> link;
};

// While one lives, Current() is the object whose hook, routine step, bound task or bound delegate
// the engine is running. Main thread only; another thread sees none.
class RunningFor {
public:
    explicit RunningFor(const Object* obj) : previous(current) { current = obj; }
    ~RunningFor() { current = previous; }
    RunningFor(const RunningFor&) = delete;
    RunningFor& operator=(const RunningFor&) = delete;
    static const Object* Current() { return current; }
    // Names another object for the rest of this scope's life (null: the one named before it), for a
    // loop that runs many objects' code in turn; the scope's end still restores the one before.
    void Switch(const Object* obj) { current = obj ? obj : previous; }

private:
    static inline thread_local const Object* current = nullptr;
    const Object* previous;
};

} // namespace engine
