/*
 * Builds, links, moves and searches the tree of scene objects. An object is owned by one list, its
 * parent's children or, without a parent, its scene's roots, and reparenting moves the unique_ptr
 * between them. The parent and scene fields mirror that place and must change with it. Hooks and
 * activation are left to Lifecycle, which is called once the tree is consistent, because hooks can
 * run game code that reads or changes it.
 */
#include "engine/core/GameObject.h"

#include "engine/async/MainThread.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Template.h"

#include <algorithm>

namespace engine {

// Returns a copy of the list, so a caller can go on iterating while roots are added or removed;
// the scene still owns the objects.
std::vector<GameObject*> Scene::GetRootGameObjects() const {
    std::vector<GameObject*> out;
    out.reserve(roots.size());
    for (const auto& r : roots) out.push_back(r.get());
    return out;
}

GameObject::GameObject(std::string n, std::unique_ptr<Transform> t) {
    SetName(std::move(n));
    t->owner = this;
    transform = t.get();
    components.push_back(std::move(t));
}

// Components go from last to first, so the transform, stored first by the constructor, outlasts
// the ones added after it.
GameObject::~GameObject() {
    // Children first, then components, so that nothing outlives what it belongs to.
    children.clear();
    while (!components.empty()) components.pop_back();
}

GameObject* GameObject::Create(std::string name, Transform* parent) {
    return CreateWith(std::move(name), parent,
                      parent ? parent->MakeChildTransform() : std::make_unique<Transform>());
}

// The new object takes its parent's scene and active state, so under an inactive parent it starts
// inactive.
GameObject* GameObject::CreateWith(std::string name, Transform* parent, std::unique_ptr<Transform> t) {
    detail::RequireMainThread("GameObject::Create");
    std::unique_ptr<GameObject> go(new GameObject(std::move(name), std::move(t)));
    GameObject* raw = go.get();
    if (parent) {
        GameObject* p = parent->GetGameObject();
        raw->parent = p;
        raw->scene = p->scene;
        raw->activeInHierarchy = p->activeInHierarchy;
        p->children.push_back(std::move(go));
        p->ChildrenChanged();
    } else {
        Scene* s = SceneManager::SceneForNewObjects();
        raw->scene = s;
        s->roots.push_back(std::move(go));
    }
    // During construction the object is only noted; Lifecycle::EndConstruction wakes it later if
    // it is active then.
    if (ConstructionScope::Active()) Lifecycle::NoteConstructed(*raw, {});
    return raw;
}

Component* GameObject::AttachComponent(std::unique_ptr<Component> component) {
    detail::RequireMainThread("GameObject::AddComponent");
    Component* raw = component.get();
    raw->owner = this;
    components.push_back(std::move(component));
    transform->NoteChanged();
    // Added may run Awake and OnEnable at once, so the owner and the list entry have to be in
    // place before it.
    if (auto* b = dynamic_cast<Behaviour*>(raw)) Lifecycle::Added(*b, {});
    return raw;
}

void GameObject::RequireRectTransform(const std::string& componentType) const {
    if (transform->IsRect()) return;
    throw InvalidOperationException(
        Debug::Format("{0} needs a rect transform, but '{1}' was made with a plain one: make the object with "
                      "GameObject::CreateUI, or under a UI object.",
                      componentType, Path()));
}

void GameObject::SetActive(bool value) {
    detail::RequireMainThread("GameObject::SetActive");
    Lifecycle::SetActive(*this, value, {});
}

void GameObject::Visit(const std::function<bool(GameObject&)>& visitor) {
    if (!visitor(*this)) return;
    // Index-based: a visitor may add children.
    for (size_t i = 0; i < children.size(); ++i) children[i]->Visit(visitor);
}

// Leaves parent and scene as they were, so the caller must update them or drop the result, which
// frees the whole tree. The object must be in its container, as the search result is used
// unchecked.
std::unique_ptr<GameObject> GameObject::Detach() {
    auto& container = parent ? parent->children : scene->roots;
    auto it = std::find_if(container.begin(), container.end(), [this](const auto& p) { return p.get() == this; });
    std::unique_ptr<GameObject> self = std::move(*it);
    container.erase(it);
    return self;
}

void GameObject::SetSceneRecursive(Scene* s) {
    Visit([s](GameObject& go) {
        go.scene = s;
        return true;
    });
}

// With a null newParent the object becomes a root of the scene it is already in.
void GameObject::SetParentObject(GameObject* newParent, int siblingIndex) {
    for (GameObject* p = newParent; p; p = p->parent) {
        if (p == this) {
            Debug::LogError("An object cannot become a child of itself or of its own children.");
            return;
        }
    }
    bool wasActive = activeInHierarchy;
    GameObject* oldParent = parent;
    std::unique_ptr<GameObject> self = Detach();
    if (oldParent) oldParent->ChildrenChanged();
    parent = newParent;
    if (newParent && newParent->scene != scene) SetSceneRecursive(newParent->scene);
    auto& container = newParent ? newParent->children : scene->roots;
    // The index counts siblings after the object has been taken out: with A, B, C, moving A to 1
    // leaves B, C and then gives B, A, C. A negative or too large index appends.
    if (siblingIndex < 0 || siblingIndex > static_cast<int>(container.size())) container.push_back(std::move(self));
    else container.insert(container.begin() + siblingIndex, std::move(self));
    if (newParent) newParent->ChildrenChanged();
    // Compares the old active state with the one under the new parent and runs the hooks that
    // follow from it.
    Lifecycle::Moved(*this, wasActive, {});
}

void GameObject::ChildrenChanged() {
    transform->NoteChanged();
    transform->OnChildrenChanged();
}

// Nothing is freed here; the object stays in the tree until the destroy pass reaches the queue.
void GameObject::RequestDestroy() {
    MarkDestroyRequested();
    Lifecycle::QueueDestroy(*this, {});
}

std::string GameObject::Path() const {
    std::string path = Name();
    for (const GameObject* p = parent; p; p = p->parent) path = p->Name() + "/" + path;
    return path;
}

namespace {
// An inactive object hides its whole subtree from the search.
GameObject* FindByName(GameObject* go, std::string_view name) {
    if (!go->ActiveInHierarchy()) return nullptr;
    if (go->Name() == name) return go;
    for (const auto& c : go->Children())
        if (GameObject* f = FindByName(c.get(), name)) return f;
    return nullptr;
}

// For "A/B/C" it looks for a root "A" and searches "B/C" below it. If that fails, a later root of
// the same name is tried.
GameObject* FindPathFrom(const std::vector<GameObject*>& roots, std::string_view path) {
    auto slash = path.find('/');
    std::string_view first = path.substr(0, slash);
    std::string_view rest = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    for (GameObject* r : roots) {
        if (r->Name() != first) continue;
        if (rest.empty()) return r;
        if (Transform* t = r->GetTransform()->Find(rest)) return t->GetGameObject();
    }
    return nullptr;
}
} // namespace

GameObject* GameObject::Find(std::string_view nameOrPath) {
    auto scenes = SceneManager::AllLoadedScenes(true);
    if (nameOrPath.find('/') == std::string_view::npos) {
        for (Scene* s : scenes)
            for (GameObject* r : s->GetRootGameObjects())
                if (GameObject* f = FindByName(r, nameOrPath)) return f;
        return nullptr;
    }
    auto slash = nameOrPath.find('/');
    std::string_view first = nameOrPath.substr(0, slash);
    // The first part is read as a scene name before it is read as a root: "Level/Door" finds root
    // Door of scene Level ahead of a child Door under a root Level.
    for (Scene* s : scenes)
        if (s->Name() == first)
            if (GameObject* f = FindPathFrom(s->GetRootGameObjects(), nameOrPath.substr(slash + 1))) return f;
    for (Scene* s : scenes)
        if (GameObject* f = FindPathFrom(s->GetRootGameObjects(), nameOrPath)) return f;
    return nullptr;
}

} // namespace engine
