#pragma once
// The lifecycle in one place: every creation, enable, disable and destroy hook is decided and called
// here, and so is the activation of trees. Objects and components only report what happened to
// them. Re-entrant changes are allowed: whatever a hook does to the tree being walked, every object
// ends with the hooks its final state is owed (see "Lifetimes" in docs/architecture.md).
#include "engine/core/EngineKey.h"

#include <cstddef>
#include <functional>

namespace engine {

class Behaviour;
class GameObject;
class Object;

class Lifecycle {
public:
    // A behaviour was added to its object: Awake and OnEnable when the object is active.
    static void Added(Behaviour& b, EngineKey);
    static void SetEnabled(Behaviour& b, bool value, EngineKey);
    // A behaviour's destructor: no more updates, no routines.
    static void Dying(Behaviour& b, EngineKey);

    static void SetActive(GameObject& go, bool value, EngineKey);
    // The object has just been moved in the hierarchy; it was active in it before the move or not.
    static void Moved(GameObject& go, bool wasActive, EngineKey);
    // Made inside a construction scope: its hooks wait for the end of the outermost scope.
    static void NoteConstructed(GameObject& go, EngineKey);
    static void EndConstruction(EngineKey);

    static void QueueDestroy(Object& obj, EngineKey);
    static void RunDestroyPass(EngineKey);
    // The scene-change point's own destroy of one of the replaced scene's roots, at once.
    static void DestroyAtSceneChange(GameObject& root, EngineKey);

    // The frame's passes.
    static void RunStartPass(EngineKey);
    static void RunUpdates(bool late, EngineKey);
    // A hook of every enabled behaviour on an active object (pause, quit).
    static void Broadcast(const char* hook, const std::function<void(Behaviour&)>& call, EngineKey);

    static size_t EnabledCount();
    static size_t UpdatingCount(bool late);
    static void Reset(EngineKey);

private:
    enum ListKind { Enabled = 0, Updating = 1, LateUpdating = 2 };
    // The hook a per-frame list calls a behaviour through: null until it has started.
    static void (*HookOf(const Behaviour& b, ListKind kind))(Behaviour&);
    static void CallUpdate(Behaviour& b);
    static void CallLateUpdate(Behaviour& b);
    static void Join(Behaviour& b, ListKind kind);
    static void Leave(Behaviour& b, ListKind kind);
    static void Compact(ListKind kind);
    static void CallHook(const char* hook, Behaviour& b, const std::function<void()>& f);
    static void Enable(Behaviour& b);
    static void Disable(Behaviour& b);
    static void AwakeAndEnable(Behaviour& b);
    static void Wake(GameObject& go);
    static void BringToLife(GameObject& root);
    static void SwitchOn(GameObject& root);
    static void SwitchOff(GameObject& root);
    static void ActivationMayHaveChanged(GameObject& go, bool wasActive);
    static void DestroyTree(GameObject& root);
    static void DestroyComponent(class Component& c);
};

} // namespace engine
