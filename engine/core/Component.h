#pragma once
// Components: what a scene object is made of. Behaviour is the component the frame loop calls.
#include "engine/core/Object.h"

#include <cstdint>
#include <functional>
#include <string>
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
    friend class RoutineRegistry;
    bool enabled = true;
    bool awoken = false;
    bool enableCalled = false;
    bool started = false;
    bool startQueued = false;
    int64_t updateSlot = -1;
    std::vector<uint64_t> routines;
    std::vector<uint64_t> repeats;
};

} // namespace engine
