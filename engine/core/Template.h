#pragma once
// Templates: there is no editor, so a template is a named builder that makes an object tree with
// the fields an editor would have set. Instantiate names the copy "<name>(Clone)" and runs the
// copy's creation steps inside the call, once the whole tree exists.
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/TypeName.h"

#include <functional>
#include <memory>
#include <string>

namespace engine {

class Template : public Object {
public:
    using Builder = std::function<void(GameObject& root)>;
    // What the copy's root is made as: a plain object under a plain parent (a UI one under a UI
    // parent), or a UI object wherever it goes.
    enum class Root { FromParent, UI };
    Template(std::string name, Builder builder, Root root = Root::FromParent);

    GameObject* Instantiate(Transform* parent = nullptr) const;
    GameObject* Instantiate(Vector3 position, Quaternion rotation, Transform* parent = nullptr) const;

    // The copy's root component of type T. A root without one is a content error: it is logged, the
    // copy is destroyed and the result is null.
    template <typename T>
    T* Instantiate(Transform* parent = nullptr) const {
        return RootAs<T>(Instantiate(parent));
    }
    template <typename T>
    T* Instantiate(Vector3 position, Quaternion rotation, Transform* parent = nullptr) const {
        return RootAs<T>(Instantiate(position, rotation, parent));
    }

private:
    template <typename T>
    T* RootAs(GameObject* copy) const {
        if (T* root = copy->GetComponent<T>()) return root;
        DiscardCopyWithoutRoot(copy, TypeDisplayName<T>::Value());
        return nullptr;
    }
    void DiscardCopyWithoutRoot(GameObject* copy, const std::string& typeName) const;

    Builder builder;
    Root root;
};

// A template whose root is meant to carry a component of type T: what a prefab field of that type
// holds. A builder only shows what it makes when it runs, so the type is checked by Instantiate.
template <typename T>
class TemplateRef {
public:
    TemplateRef() = default;
    TemplateRef(std::shared_ptr<Template> t) : tmpl(std::move(t)) {}
    explicit operator bool() const { return static_cast<bool>(tmpl); }
    const std::shared_ptr<Template>& Get() const { return tmpl; }
    const std::string& Name() const { return tmpl->Name(); }
    T* Instantiate(Transform* parent = nullptr) const { return tmpl ? tmpl->Instantiate<T>(parent) : nullptr; }
    T* Instantiate(Vector3 position, Quaternion rotation, Transform* parent = nullptr) const {
        return tmpl ? tmpl->Instantiate<T>(position, rotation, parent) : nullptr;
    }

private:
    std::shared_ptr<Template> tmpl;
};

// While one lives, new objects and components wait with their creation hooks; when the outermost
// scope ends, every object made inside it is brought to life, parents before children.
class ConstructionScope {
public:
    ConstructionScope();
    ~ConstructionScope();
    ConstructionScope(const ConstructionScope&) = delete;
    ConstructionScope& operator=(const ConstructionScope&) = delete;
    static bool Active();
};

} // namespace engine
