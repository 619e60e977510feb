/*
 * World position, rotation and scale are worked out on each call by recursing through the parents,
 * and the world setters convert back to local values before assigning. The hierarchy itself
 * belongs to the GameObjects: parents and children are read from them, and moves go through
 * SetParentObject.
 */
#include "engine/core/Transform.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace engine {
namespace {
// An axis scaled to zero can't be inverted; it gives 0 here, which keeps infinities and NaN out of
// local values.
float SafeDivide(float a, float b) { return b == 0.0f ? 0.0f : a / b; }
Vector3 SafeDivide(Vector3 a, Vector3 b) { return {SafeDivide(a.x, b.x), SafeDivide(a.y, b.y), SafeDivide(a.z, b.z)}; }
} // namespace

Transform* Transform::Parent() const {
    GameObject* go = GetGameObject();
    return go && go->Parent() ? go->Parent()->GetTransform() : nullptr;
}

Vector3 Transform::Position() const {
    Transform* p = Parent();
    return p ? p->TransformPoint(localPosition) : localPosition;
}

void Transform::SetPosition(Vector3 world) {
    Transform* p = Parent();
    AssignPosition(p ? p->InverseTransformPoint(world) : world);
}

Quaternion Transform::Rotation() const {
    Transform* p = Parent();
    // Normalised at each level so that rounding errors don't build up down a deep tree.
    return p ? (p->Rotation() * localRotation).normalized() : localRotation;
}

void Transform::SetRotation(Quaternion world) {
    Transform* p = Parent();
    AssignRotation((p ? Quaternion::Inverse(p->Rotation()) * world : world).normalized());
}

Vector3 Transform::LossyScale() const {
    Transform* p = Parent();
    // Multiplied axis by axis without regard to rotation, so it is only approximate for a rotated
    // child under an unevenly scaled parent.
    return p ? Vector3::Scale(p->LossyScale(), localScale) : localScale;
}

// Scales, then rotates, then moves. At position (10,0,0) with scale 2 and no rotation, (1,0,0)
// becomes (12,0,0); InverseTransformPoint undoes the steps in reverse order.
Vector3 Transform::TransformPoint(Vector3 local) const {
    return Position() + Rotation() * Vector3::Scale(LossyScale(), local);
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
    Vector3 d = Quaternion::Inverse(Rotation()) * (world - Position());
    return SafeDivide(d, LossyScale());
}

void Transform::SetParent(Transform* parent, bool keepWorld) {
    GameObject* go = GetGameObject();
    Transform* oldParent = Parent();
    // Taken before the move, since afterwards the same calls would go through the new parent.
    Vector3 pos = Position();
    Quaternion rot = Rotation();
    Vector3 scale = LossyScale();
    go->SetParentObject(parent ? parent->GetGameObject() : nullptr);
    // Read back, not taken from the argument, so the scale and the notification follow the parent
    // the object really has.
    Transform* p = Parent();
    if (keepWorld) {
        SetPosition(pos);
        SetRotation(rot);
        AssignScale(p ? SafeDivide(scale, p->LossyScale()) : scale);
    }
    if (p != oldParent) OnParentChanged(oldParent, keepWorld);
}

int Transform::ChildCount() const { return static_cast<int>(GetGameObject()->Children().size()); }

Transform* Transform::GetChild(int index) const {
    const auto& children = GetGameObject()->Children();
    if (index < 0 || index >= static_cast<int>(children.size()))
        throw ArgumentOutOfRangeException("Transform child out of bounds");
    return children[static_cast<size_t>(index)]->GetTransform();
}

// An object with neither parent nor scene reports 0.
int Transform::GetSiblingIndex() const {
    GameObject* go = GetGameObject();
    if (go->Parent()) {
        const auto& siblings = go->Parent()->Children();
        for (size_t i = 0; i < siblings.size(); ++i)
            if (siblings[i].get() == go) return static_cast<int>(i);
    } else if (go->GetScene()) {
        auto roots = go->GetScene()->GetRootGameObjects();
        for (size_t i = 0; i < roots.size(); ++i)
            if (roots[i] == go) return static_cast<int>(i);
    }
    return 0;
}

void Transform::SetSiblingIndex(int index) {
    GameObject* go = GetGameObject();
    go->SetParentObject(go->Parent(), index);
}

void Transform::SetAsLastSibling() {
    GameObject* go = GetGameObject();
    go->SetParentObject(go->Parent(), -1);
}

// An empty path gives this transform. The first child of a matching name is followed without
// turning back: if two children are called A and only the second holds B, "A/B" gives null.
Transform* Transform::Find(std::string_view path) const {
    const GameObject* current = GetGameObject();
    while (!path.empty()) {
        auto slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const GameObject* next = nullptr;
        for (const auto& child : current->Children())
            if (child->Name() == part) {
                next = child.get();
                break;
            }
        if (!next) return nullptr;
        current = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return current->GetTransform();
}

// A transform counts as a child of itself; a null ancestor gives false.
bool Transform::IsChildOf(const Transform* ancestor) const {
    for (const Transform* t = this; t; t = t->Parent())
        if (t == ancestor) return true;
    return false;
}

Transform* Transform::Root() const {
    Transform* t = const_cast<Transform*>(this);
    while (t->Parent()) t = t->Parent();
    return t;
}

// Stops at the first transform already marked, relying on the rule that everything above a marked
// one is marked too.
void Transform::MarkChangedUpwards() {
    for (Transform* t = this; t && !t->changed; t = t->Parent())
        t->changed = true;
}

void Transform::ClearChangedInTree() {
    // By the same rule an unmarked transform has nothing marked below it, so its whole subtree can
    // be skipped.
    if (!changed) return;
    changed = false;
    for (const auto& child : GetGameObject()->Children())
        child->GetTransform()->ClearChangedInTree();
}

std::unique_ptr<Transform> Transform::MakeChildTransform() const {
    return std::make_unique<Transform>();
}

} // namespace engine
