/*
 * Makes copies of a template by running its builder inside a ConstructionScope, which holds
 * creation hooks back until the tree is whole. A shared depth counter lets scopes nest, as when
 * one builder instantiates another template, and only the outermost one to close calls
 * Lifecycle::EndConstruction.
 */
#include "engine/core/Template.h"

#include "engine/core/Lifecycle.h"
#include "engine/core/Log.h"

#include <algorithm>

namespace engine {

namespace {
int scopeDepth = 0;
} // namespace

ConstructionScope::ConstructionScope() { ++scopeDepth; }

ConstructionScope::~ConstructionScope() {
    if (--scopeDepth == 0) Lifecycle::EndConstruction({});
}

bool ConstructionScope::Active() { return scopeDepth > 0; }

Template::Template(std::string name, Builder b, Root r) : Object(true), builder(std::move(b)), root(r) {
    SetName(std::move(name));
}

GameObject* Template::Instantiate(Transform* parent) const { return Instantiate({}, {}, parent); }

GameObject* Template::Instantiate(Vector3 position, Quaternion rotation, Transform* parent) const {
    ConstructionScope scope;
    GameObject* go =
        root == Root::UI ? GameObject::CreateUI(Name(), parent) : GameObject::Create(Name(), parent);
    go->GetTransform()->SetLocalPosition(position);
    go->GetTransform()->SetLocalRotation(rotation);
    if (builder) builder(*go);
    // Set after the builder, so it replaces any name given there; until then the root has the
    // template's plain name.
    go->SetName(Name() + "(Clone)");
    return go;
}

void Template::DiscardCopyWithoutRoot(GameObject* copy, const std::string& typeName) const {
    Debug::LogError(
        Debug::Format("The template '{0}' has no {1} on its root; its copy is destroyed.", Name(), typeName));
    Object::Destroy(copy);
}

} // namespace engine
