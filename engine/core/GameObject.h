#pragma once
// A scene object: a name, an active flag, a transform, components and children in sibling order.
// It owns its components and its children; everything else refers to it through Ref.
#include "engine/core/Component.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeName.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace engine {

class Scene;

class GameObject final : public Object {
public:
    // A new active object under parent, or at the root of the active scene. Its transform is of
    // its parent's kind: a child of a UI object is a UI object with a rect transform.
    static GameObject* Create(std::string name, Transform* parent = nullptr);
    // A new UI object: made with a rect transform wherever it goes. A transform's kind is fixed
    // when its object is made, so a root canvas, or a UI object under a plain parent, is made here.
    static GameObject* CreateUI(std::string name, Transform* parent = nullptr);
    ~GameObject() override;

    Transform* GetTransform() const { return transform; }
    Scene* GetScene() const { return scene; }
    bool ActiveSelf() const { return activeSelf; }
    bool ActiveInHierarchy() const { return activeInHierarchy; }
    void SetActive(bool value);
    GameObject* Parent() const { return parent; }

    template <typename T, typename... Args>
    T* AddComponent(Args&&... args);
    template <typename T>
    T* GetComponent() const;
    template <typename T>
    std::vector<T*> GetComponents() const;
    template <typename T>
    T* GetOrAddComponent();
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <typename T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <typename T>
    T* GetComponentInParent(bool includeInactive = false) const;
    template <typename T>
    std::vector<T*> GetComponentsInParent(bool includeInactive = false) const;

    const std::vector<std::unique_ptr<Component>>& Components() const { return components; }
    const std::vector<std::unique_ptr<GameObject>>& Children() const { return children; }

    // Depth-first over this object and its descendants (pre-order). The visitor returns false to
    // skip an object's descendants.
    void Visit(const std::function<bool(GameObject&)>& visitor);

    // An object by name anywhere in the loaded scenes, or by path "Scene/Root/Child" or "Root/Child".
    static GameObject* Find(std::string_view nameOrPath);
    // Path from the scene root, "Root/Child/Leaf".
    std::string Path() const;

private:
    friend class Transform;
    friend class RectTransform;
    friend class Engine;
    friend class Lifecycle;
    friend class Scene;
    friend class SceneManager;
    GameObject(std::string name, std::unique_ptr<Transform> transform);
    static GameObject* CreateWith(std::string name, Transform* parent, std::unique_ptr<Transform> transform);
    Component* AttachComponent(std::unique_ptr<Component> component);
    // Components that lay out or draw a rectangle need a rect transform; throws when there is none.
    void RequireRectTransform(const std::string& componentType) const;
    void SetParentObject(GameObject* newParent, int siblingIndex = -1);
    // Tells this object's transform that its children changed (and marks it changed).
    void ChildrenChanged();
    void SetSceneRecursive(Scene* s);
    void RequestDestroy() override;
    std::unique_ptr<GameObject> Detach();

    Transform* transform = nullptr;
    Scene* scene = nullptr;
    GameObject* parent = nullptr;
    bool activeSelf = true;
    bool activeInHierarchy = true;
    // Set once the destroy pass has begun calling its OnDestroy hooks: it is freed in that pass.
    bool dying = false;
    std::vector<std::unique_ptr<Component>> components;
    std::vector<std::unique_ptr<GameObject>> children;
};

template <typename T, typename... Args>
T* GameObject::AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    static_assert(!std::is_base_of_v<Transform, T>,
                  "A transform's kind is fixed when its object is made: use GameObject::CreateUI for a "
                  "rect transform.");
    if constexpr (requires { T::NeedsRectTransform; }) RequireRectTransform(TypeDisplayName<T>::Value());
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = c.get();
    if constexpr (std::is_base_of_v<Behaviour, T>) {
        raw->callsUpdate = detail::OverridesUpdate<T>();
        raw->callsLateUpdate = detail::OverridesLateUpdate<T>();
        raw->updateHook = detail::DirectUpdate<T>();
        raw->lateUpdateHook = detail::DirectLateUpdate<T>();
    }
    AttachComponent(std::move(c));
    return raw;
}

template <typename T>
T* GameObject::GetComponent() const {
    for (const auto& c : components)
        if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
}

template <typename T>
std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : components)
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
}

template <typename T>
T* GameObject::GetOrAddComponent() {
    if (T* t = GetComponent<T>()) return t;
    return AddComponent<T>();
}

template <typename T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (const auto& child : children)
        if (T* t = child->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
}

template <typename T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    auto* self = const_cast<GameObject*>(this);
    self->Visit([&](GameObject& go) {
        if (!includeInactive && !go.activeInHierarchy) return false;
        for (T* t : go.GetComponents<T>()) out.push_back(t);
        return true;
    });
    return out;
}

template <typename T>
T* GameObject::GetComponentInParent(bool includeInactive) const {
    for (const GameObject* go = this; go; go = go->parent) {
        if (!includeInactive && !go->activeInHierarchy) continue;
        if (T* t = go->GetComponent<T>()) return t;
    }
    return nullptr;
}

template <typename T>
std::vector<T*> GameObject::GetComponentsInParent(bool includeInactive) const {
    std::vector<T*> out;
    for (const GameObject* go = this; go; go = go->parent) {
        if (!includeInactive && !go->activeInHierarchy) continue;
        for (T* t : go->GetComponents<T>()) out.push_back(t);
    }
    return out;
}

template <typename T>
T* Component::GetComponent() const {
    return owner ? owner->GetComponent<T>() : nullptr;
}
template <typename T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return owner ? owner->GetComponentInChildren<T>(includeInactive) : nullptr;
}
template <typename T>
T* Component::GetComponentInParent(bool includeInactive) const {
    return owner ? owner->GetComponentInParent<T>(includeInactive) : nullptr;
}

} // namespace engine
