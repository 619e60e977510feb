#include "engine/core/Lifecycle.h"

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/OwnerLink.h"
#include "engine/core/Template.h"

#include <vector>

namespace engine {

namespace {

using Hook = void (*)(Behaviour&);

// A behaviour in a list, and in the per-frame lists the hook the frame calls it through: null
// until its Start has run. The frame reads only these, so it touches no behaviour whose class's
// hook it can call by name.
struct Entry {
    Behaviour* behaviour;
    Hook hook;
};

// A list of behaviours with a place each, so that leaving it is O(1); holes are null.
struct BehaviourList {
    std::vector<Entry> items;
    size_t holes = 0;

    size_t Count() const { return items.size() - holes; }
};

struct State {
    BehaviourList lists[3];
    std::vector<Ref<Behaviour>> startQueue;
    std::vector<Ref<Object>> destroyQueue;
    std::vector<Ref<GameObject>> constructed;
    // Activation walks and destroys under way. While one runs, a tree that is moved and stays
    // active may still be owed hooks, so it is walked again.
    int walks = 0;
};
State state;

struct WalkScope {
    WalkScope() { ++state.walks; }
    ~WalkScope() { --state.walks; }
    WalkScope(const WalkScope&) = delete;
    WalkScope& operator=(const WalkScope&) = delete;
};

bool ParentActive(const GameObject& go) {
    return go.Parent() ? go.Parent()->ActiveInHierarchy() : true;
}

bool IsWithin(const GameObject* go, const GameObject* root) {
    for (; go; go = go->Parent())
        if (go == root) return true;
    return false;
}

} // namespace

void Lifecycle::CallUpdate(Behaviour& b) {
    b.Update();
}
void Lifecycle::CallLateUpdate(Behaviour& b) {
    b.LateUpdate();
}

Hook Lifecycle::HookOf(const Behaviour& b, ListKind kind) {
    if (!b.started) return nullptr;
    if (kind == Updating) return b.updateHook ? b.updateHook : &CallUpdate;
    if (kind == LateUpdating) return b.lateUpdateHook ? b.lateUpdateHook : &CallLateUpdate;
    return nullptr;
}

void Lifecycle::Join(Behaviour& b, ListKind kind) {
    int64_t& slot = b.slots[kind];
    if (slot >= 0) return;
    BehaviourList& list = state.lists[kind];
    slot = static_cast<int64_t>(list.items.size());
    list.items.push_back({&b, HookOf(b, kind)});
}

void Lifecycle::Leave(Behaviour& b, ListKind kind) {
    int64_t& slot = b.slots[kind];
    if (slot < 0) return;
    BehaviourList& list = state.lists[kind];
    list.items[static_cast<size_t>(slot)] = {nullptr, nullptr};
    ++list.holes;
    slot = -1;
}

void Lifecycle::Compact(ListKind kind) {
    BehaviourList& list = state.lists[kind];
    if (list.holes <= 64 || list.holes * 2 <= list.items.size()) return;
    std::vector<Entry> packed;
    packed.reserve(list.Count());
    for (const Entry& e : list.items) {
        if (!e.behaviour) continue;
        e.behaviour->slots[kind] = static_cast<int64_t>(packed.size());
        packed.push_back(e);
    }
    list.items = std::move(packed);
    list.holes = 0;
}

void Lifecycle::CallHook(const char* hook, Behaviour& b, const std::function<void()>& f) {
    RunningFor running(&b);
    try {
        f();
    } catch (...) {
        Debug::LogError(Debug::Format("Exception in {0} of {1}: {2}", hook, Engine::Describe(&b),
                                      Engine::ExceptionText(std::current_exception())));
    }
}

void Lifecycle::Enable(Behaviour& b) {
    b.enableCalled = true;
    Join(b, Enabled);
    if (b.callsUpdate) Join(b, Updating);
    if (b.callsLateUpdate) Join(b, LateUpdating);
    if (!b.started && !b.startQueued) {
        b.startQueued = true;
        state.startQueue.emplace_back(&b);
    }
    CallHook("OnEnable", b, [&b] { b.OnEnable(); });
}

void Lifecycle::Disable(Behaviour& b) {
    if (!b.enableCalled) return;
    b.enableCalled = false;
    Leave(b, Enabled);
    Leave(b, Updating);
    Leave(b, LateUpdating);
    if (Engine::TearingDown()) return;
    CallHook("OnDisable", b, [&b] { b.OnDisable(); });
}

// Awake the first time, then OnEnable when the behaviour is enabled on an active object.
void Lifecycle::AwakeAndEnable(Behaviour& b) {
    GameObject* go = b.GetGameObject();
    if (go->dying) return;
    Ref<Behaviour> self(&b);
    if (!b.awoken) {
        b.awoken = true;
        CallHook("Awake", b, [&b] { b.Awake(); });
        if (!self) return;
    }
    if (b.enabled && !b.enableCalled && b.GetGameObject()->ActiveInHierarchy() && !b.IsDestroyRequested())
        Enable(b);
}

// Brings an active tree to life, parents before children, each object's behaviours in order.
// Idempotent. Children are taken from a snapshot and walked only while they are still children,
// so a hook that moves, adds or switches objects cannot make the walk skip one.
void Lifecycle::Wake(GameObject& go) {
    if (!go.activeInHierarchy || go.dying) return;
    Ref<GameObject> self(&go);
    for (size_t i = 0; i < go.components.size(); ++i) {
        if (auto* b = dynamic_cast<Behaviour*>(go.components[i].get())) AwakeAndEnable(*b);
        if (!self) return;
    }
    if (!go.activeInHierarchy) return;
    std::vector<Ref<GameObject>> children;
    children.reserve(go.children.size());
    for (const auto& child : go.children)
        children.emplace_back(child.get());
    for (auto& ref : children)
        if (GameObject* child = ref.get(); child && child->parent == &go) Wake(*child);
}

void Lifecycle::BringToLife(GameObject& root) {
    WalkScope walk;
    Wake(root);
}

void Lifecycle::SwitchOn(GameObject& root) {
    root.Visit([](GameObject& go) {
        go.activeInHierarchy = ParentActive(go) && go.activeSelf;
        return go.activeInHierarchy;
    });
    if (!ConstructionScope::Active()) BringToLife(root);
}

// The tree reads as switched off before the first OnDisable runs. An object that a hook
// switches on again meanwhile keeps the behaviours that are still enabled, and the ones that
// were disabled were enabled again by that switch-on.
void Lifecycle::SwitchOff(GameObject& root) {
    WalkScope walk;
    std::vector<Ref<GameObject>> switchedOff;
    root.Visit([&](GameObject& go) {
        if (!go.activeInHierarchy) return false;
        switchedOff.emplace_back(&go);
        return true;
    });
    for (auto& ref : switchedOff)
        ref->activeInHierarchy = false;
    for (auto& ref : switchedOff) {
        GameObject* g = ref.get();
        for (size_t i = 0; g && i < g->components.size() && !g->activeInHierarchy; ++i) {
            if (auto* b = dynamic_cast<Behaviour*>(g->components[i].get())) {
                Engine::EndRoutinesOf(b);
                Disable(*b);
            }
            g = ref.get();
        }
    }
}

void Lifecycle::ActivationMayHaveChanged(GameObject& go, bool wasActive) {
    bool now = ParentActive(go) && go.activeSelf;
    // Outside a walk an active tree is fully alive; inside one, a tree moved from a part the
    // walk has not reached yet may still be owed its hooks.
    if (now && (!wasActive || state.walks > 0))
        SwitchOn(go);
    else if (!now && wasActive)
        SwitchOff(go);
}

// OnDestroy for every behaviour of the tree that awoke, parents before children. An object a
// hook moves out of the tree before its own turn lives on; one whose OnDestroy has begun is
// freed in this pass wherever it went, and objects moved into the tree get theirs too.
void Lifecycle::DestroyTree(GameObject& root) {
    WalkScope walk;
    Ref<GameObject> self(&root);
    if (root.activeInHierarchy) SwitchOff(root);
    std::vector<Ref<GameObject>> dying;
    for (int round = 0; round < 100 && self; ++round) {
        std::vector<Ref<GameObject>> due;
        root.Visit([&](GameObject& g) {
            if (!g.dying) due.emplace_back(&g);
            return true;
        });
        if (due.empty()) break;
        for (auto& ref : due) {
            GameObject* g = ref.get();
            if (!g || !self || !IsWithin(g, &root) || g->dying) continue;
            g->dying = true;
            dying.push_back(ref);
            for (size_t i = 0; i < g->components.size(); ++i) {
                auto* b = dynamic_cast<Behaviour*>(g->components[i].get());
                if (!b) continue;
                Engine::EndRoutinesOf(b);
                Disable(*b);
                if (b->awoken && !b->destroyCalled) {
                    b->destroyCalled = true;
                    CallHook("OnDestroy", *b, [b] { b->OnDestroy(); });
                }
                if (!ref) break;
            }
        }
    }
    if (self) {
        GameObject* parent = root.parent;
        auto freed = root.Detach();
        if (parent) parent->ChildrenChanged();
        freed.reset();
    }
    for (auto& ref : dying)
        if (GameObject* escaped = ref.get()) DestroyTree(*escaped);
}

void Lifecycle::DestroyComponent(Component& c) {
    Ref<Component> self(&c);
    GameObject* owner = c.GetGameObject();
    if (auto* b = dynamic_cast<Behaviour*>(&c)) {
        Engine::EndRoutinesOf(b);
        Disable(*b);
        if (b->awoken && !b->destroyCalled) {
            b->destroyCalled = true;
            CallHook("OnDestroy", *b, [b] { b->OnDestroy(); });
        }
    }
    if (!self || !owner) return;
    auto& list = owner->components;
    owner->transform->NoteChanged();
    for (auto it = list.begin(); it != list.end(); ++it)
        if (it->get() == &c) {
            std::unique_ptr<Component> dead = std::move(*it);
            list.erase(it);
            return;
        }
}

void Lifecycle::Added(Behaviour& b, EngineKey) {
    GameObject* go = b.GetGameObject();
    if (ConstructionScope::Active())
        NoteConstructed(*go, {});
    else if (go->ActiveInHierarchy())
        AwakeAndEnable(b);
}

void Lifecycle::SetEnabled(Behaviour& b, bool value, EngineKey) {
    if (b.enabled == value) return;
    b.enabled = value;
    GameObject* go = b.GetGameObject();
    if (go) go->transform->NoteChanged();
    if (!go || !go->ActiveInHierarchy()) return;
    if (!value)
        Disable(b);
    else if (b.awoken)
        AwakeAndEnable(b);
}

void Lifecycle::Dying(Behaviour& b, EngineKey) {
    Disable(b);
    Engine::EndRoutinesOf(&b);
}

void Lifecycle::SetActive(GameObject& go, bool value, EngineKey) {
    if (go.activeSelf == value) return;
    bool wasActive = go.activeInHierarchy;
    go.activeSelf = value;
    go.transform->NoteChanged();
    if (go.parent) go.parent->ChildrenChanged();
    ActivationMayHaveChanged(go, wasActive);
}

void Lifecycle::Moved(GameObject& go, bool wasActive, EngineKey) {
    ActivationMayHaveChanged(go, wasActive);
}

void Lifecycle::NoteConstructed(GameObject& go, EngineKey) {
    state.constructed.emplace_back(&go);
}

void Lifecycle::EndConstruction(EngineKey) {
    auto list = std::move(state.constructed);
    state.constructed.clear();
    if (Engine::TearingDown()) return;
    for (auto& ref : list)
        if (GameObject* go = ref.get(); go && go->ActiveInHierarchy()) BringToLife(*go);
}

void Lifecycle::QueueDestroy(Object& obj, EngineKey) {
    state.destroyQueue.emplace_back(&obj);
}

void Lifecycle::RunDestroyPass(EngineKey) {
    for (int guard = 0; guard < 1000 && !state.destroyQueue.empty(); ++guard) {
        auto queue = std::move(state.destroyQueue);
        state.destroyQueue.clear();
        for (auto& ref : queue) {
            Object* obj = ref.get();
            if (!obj) continue;
            try {
                if (auto* go = dynamic_cast<GameObject*>(obj))
                    DestroyTree(*go);
                else if (auto* c = dynamic_cast<Component*>(obj))
                    DestroyComponent(*c);
            } catch (...) {
                Debug::LogError(Debug::Format("Exception while destroying {0}: {1}",
                                              Engine::Describe(ref.get()),
                                              Engine::ExceptionText(std::current_exception())));
            }
        }
    }
}

void Lifecycle::DestroyAtSceneChange(GameObject& root, EngineKey) {
    Ref<GameObject> ref(&root);
    try {
        DestroyTree(root);
    } catch (...) {
        Debug::LogError(Debug::Format("Exception while destroying {0}: {1}", Engine::Describe(ref.get()),
                                      Engine::ExceptionText(std::current_exception())));
    }
}

void Lifecycle::RunStartPass(EngineKey) {
    auto queue = std::move(state.startQueue);
    state.startQueue.clear();
    for (auto& ref : queue) {
        Behaviour* b = ref.get();
        if (!b || b->IsDestroyRequested() || b->started) continue;
        if (!b->IsActiveAndEnabled()) {
            b->startQueued = false;
            continue;
        }
        b->started = true;
        for (BehaviourList& list : state.lists)
            if (int64_t slot = b->slots[&list - state.lists]; slot >= 0)
                list.items[static_cast<size_t>(slot)].hook =
                    HookOf(*b, static_cast<ListKind>(&list - state.lists));
        CallHook("Start", *b, [b] { b->Start(); });
    }
}

void Lifecycle::RunUpdates(bool late, EngineKey) {
    ListKind kind = late ? LateUpdating : Updating;
    BehaviourList& list = state.lists[kind];
    // Behaviours enabled during the pass wait for the next frame; those that leave it leave a hole.
    // A hook may grow the list, so its array is read afresh each step.
    const size_t n = list.items.size();
    RunningFor running(nullptr);
    for (size_t i = 0; i < n && i < list.items.size(); ++i) {
        const Entry e = list.items[i];
        if (!e.hook) continue;
        running.Switch(e.behaviour);
        try {
            e.hook(*e.behaviour);
        } catch (...) {
            Debug::LogError(Debug::Format("Exception in {0} of {1}: {2}", late ? "LateUpdate" : "Update",
                                          Engine::Describe(e.behaviour),
                                          Engine::ExceptionText(std::current_exception())));
        }
    }
    Compact(kind);
}

void Lifecycle::Broadcast(const char* hook, const std::function<void(Behaviour&)>& call, EngineKey) {
    std::vector<Ref<Behaviour>> snapshot;
    for (const Entry& e : state.lists[Enabled].items)
        if (e.behaviour) snapshot.emplace_back(e.behaviour);
    for (auto& ref : snapshot) {
        Behaviour* b = ref.get();
        if (!b || b->slots[Enabled] < 0) continue;
        CallHook(hook, *b, [&] { call(*b); });
    }
    Compact(Enabled);
}

size_t Lifecycle::EnabledCount() {
    return state.lists[Enabled].Count();
}
size_t Lifecycle::UpdatingCount(bool late) {
    return state.lists[late ? LateUpdating : Updating].Count();
}

void Lifecycle::Reset(EngineKey) {
    state = State{};
}

} // namespace engine
