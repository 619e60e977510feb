#pragma once
// Templates: there is no editor, so a template is a named builder that makes an object tree with
// the fields an editor would have set. Instantiate names the copy "<name>(Clone)" and runs the
// copy's creation steps inside the call, once the whole tree exists.
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

#include <functional>
#include <memory>
#include <string>

namespace engine {

class Template : public Object {
public:
    using Builder = std::function<void(GameObject& root)>;
    Template(std::string name, Builder builder);

    GameObject* Instantiate(Transform* parent = nullptr) const;
    GameObject* Instantiate(Vector3 position, Quaternion rotation, Transform* parent = nullptr) const;

    template <typename T>
    T* Instantiate(Transform* parent = nullptr) const {
        GameObject* go = Instantiate(parent);
        return go ? go->GetComponent<T>() : nullptr;
    }

private:
    Builder builder;
};

// A template whose root carries a component of type T: what a prefab field of that type holds.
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
        if (!tmpl) return nullptr;
        GameObject* go = tmpl->Instantiate(position, rotation, parent);
        return go ? go->GetComponent<T>() : nullptr;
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
