#pragma once
// Components: what a scene object is made of. Behaviour is the component the frame loop calls.
#include "engine/core/Object.h"

#include <cstdint>
#include <functional>
#include <string>
#include <type_traits>
#include <vector>

namespace engine {

class GameObject;
class Transform;
class Routine;
class RoutineHandle;

class Component : public Object {
public:
    GameObject* GetGameObject() const { return owner; }
    Transform* GetTransform() const;
    // A readable type name for messages; derived classes may override it.
    virtual std::string TypeName() const;

    template <typename T>
    T* GetComponent() const;
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <typename T>
    T* GetComponentInParent(bool includeInactive = false) const;

protected:
    Component() = default;
    void RequestDestroy() override;

private:
    friend class GameObject;
    friend class Engine;
    GameObject* owner = nullptr;
};

// A component with an enabled flag and the lifecycle hooks. The engine calls the hooks in one order
// from one loop (see docs/architecture.md); a derived class extends a hook by calling the base one.
class Behaviour : public Component {
public:
    ~Behaviour() override;

    bool Enabled() const { return enabled; }
    void SetEnabled(bool value);
    bool IsActiveAndEnabled() const;

    // The first step runs inside this call. Starting on a switched-off object logs an error and
    // starts nothing (the handle reads as finished).
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(const RoutineHandle& handle);
    void StopAllRoutines();

    // The timed repeat: calls `action` after `delay` seconds of game time, then every `interval`
    // seconds, until cancelled or until the object is switched off or destroyed.
    RoutineHandle InvokeRepeating(std::function<void()> action, float delay, float interval);
    void CancelInvoke();

protected:
    Behaviour() = default;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationQuit() {}

private:
    friend class Engine;
    friend class GameObject;
    friend class Lifecycle;
    friend class RoutineRegistry;
    bool enabled = true;
    bool awoken = false;
    bool enableCalled = false;
    bool started = false;
    bool startQueued = false;
    bool destroyCalled = false;
    // Whether the class overrides the per-frame hooks; only those that do are called each frame.
    bool callsUpdate = true;
    bool callsLateUpdate = true;
    // The class's own per-frame hooks called straight, where it lets them be named from outside;
    // null: called through the virtual table.
    using DirectHook = void (*)(Behaviour&);
    DirectHook updateHook = nullptr;
    DirectHook lateUpdateHook = nullptr;
    // Places in the engine's lists of enabled, updating and late-updating behaviours; -1 when out.
    int64_t slots[3] = {-1, -1, -1};
    std::vector<uint64_t> routines;
    std::vector<uint64_t> repeats;
};

namespace detail {

// Whether T, or a class between it and Behaviour, overrides a per-frame hook. A class derived from
// T may name T's protected members, which is what lets the engine look.
template <typename T> struct FrameHookProbe : T {
    static constexpr bool CallsUpdate() {
        if constexpr (requires { &FrameHookProbe::Update; })
            return !std::is_same_v<decltype(&FrameHookProbe::Update), void (Behaviour::*)()>;
        else
            return true; // a private override
    }
    static constexpr bool CallsLateUpdate() {
        if constexpr (requires { &FrameHookProbe::LateUpdate; })
            return !std::is_same_v<decltype(&FrameHookProbe::LateUpdate), void (Behaviour::*)()>;
        else
            return true;
    }
};

template <typename T> constexpr bool OverridesUpdate() {
    if constexpr (std::is_final_v<T>)
        return true;
    else
        return FrameHookProbe<T>::CallsUpdate();
}
template <typename T> constexpr bool OverridesLateUpdate() {
    if constexpr (std::is_final_v<T>)
        return true;
    else
        return FrameHookProbe<T>::CallsLateUpdate();
}

// A behaviour made as exactly T runs T's final overrider of a hook, so where T's hook is public it is
// called by name: no virtual table is read and an empty hook costs one call and return. Null where
// the hook cannot be named from here (a protected or private override), or T does not override it.
template <typename T> constexpr void (*DirectUpdate())(Behaviour&) {
    if constexpr (OverridesUpdate<T>() && requires(Behaviour & b) { static_cast<T&>(b).T::Update(); })
        return [](Behaviour& b) { static_cast<T&>(b).T::Update(); };
    else
        return nullptr;
}
template <typename T> constexpr void (*DirectLateUpdate())(Behaviour&) {
    if constexpr (OverridesLateUpdate<T>() && requires(Behaviour & b) { static_cast<T&>(b).T::LateUpdate(); })
        return [](Behaviour& b) { static_cast<T&>(b).T::LateUpdate(); };
    else
        return nullptr;
}

} // namespace detail

} // namespace engine
