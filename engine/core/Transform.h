#pragma once
// Position, rotation and scale of a scene object relative to its parent, and the hierarchy queries.
#include "engine/core/Component.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

#include <memory>

namespace engine {

class Transform : public Component {
public:
    Vector3 LocalPosition() const { return localPosition; }
    void SetLocalPosition(Vector3 p) { AssignPosition(p); }
    Quaternion LocalRotation() const { return localRotation; }
    void SetLocalRotation(Quaternion q) { AssignRotation(q.normalized()); }
    Vector3 LocalScale() const { return localScale; }
    void SetLocalScale(Vector3 s) { AssignScale(s); }
    Vector3 LocalEulerAngles() const { return localRotation.eulerAngles(); }
    void SetLocalEulerAngles(Vector3 e) { AssignRotation(Quaternion::Euler(e)); }

    Vector3 Position() const;
    void SetPosition(Vector3 world);
    Quaternion Rotation() const;
    void SetRotation(Quaternion world);
    Vector3 EulerAngles() const { return Rotation().eulerAngles(); }
    void SetEulerAngles(Vector3 e) { SetRotation(Quaternion::Euler(e)); }
    // The world scale as far as a vector can tell it (rotations are ignored).
    Vector3 LossyScale() const;

    Vector3 TransformPoint(Vector3 local) const;
    Vector3 InverseTransformPoint(Vector3 world) const;
    Vector3 TransformDirection(Vector3 local) const { return Rotation() * local; }
    Vector3 InverseTransformDirection(Vector3 world) const { return Quaternion::Inverse(Rotation()) * world; }
    void Translate(Vector3 delta) { SetPosition(Position() + delta); }
    void Rotate(Vector3 eulers) { SetLocalRotation(localRotation * Quaternion::Euler(eulers)); }

    // Change marks for caches of what lies under a transform (the hit test's world rectangles).
    // A transform is marked when its placement, its object's activation or components, or its
    // children change; marking climbs to the first ancestor already marked, so a mark always has
    // its ancestors marked too and a clear transform has a clear tree under it. New transforms
    // start marked. Whoever caches a tree clears the marks of that tree once it has looked.
    void NoteChanged() {
        if (!changed) MarkChangedUpwards();
    }
    bool ChangedSinceCleared() const { return changed; }
    void ClearChangedInTree();

    Transform* Parent() const;
    // keepWorld keeps world position, rotation and (as far as a local scale can) scale.
    void SetParent(Transform* parent, bool keepWorld = true);
    int ChildCount() const;
    Transform* GetChild(int index) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    Transform* Find(std::string_view path) const;
    bool IsChildOf(const Transform* ancestor) const;
    Transform* Root() const;

    std::string TypeName() const override { return "Transform"; }
    // Whether this is a rect transform: the kind is fixed when the object is made.
    virtual bool IsRect() const { return false; }

protected:
    friend class GameObject;
    // The transform a new child of this object is made with: a child of a UI object is a UI object.
    virtual std::unique_ptr<Transform> MakeChildTransform() const;
    // Called by SetParent once the object hangs under its new parent (not for a sibling move).
    virtual void OnParentChanged(Transform* /*oldParent*/, bool /*keepWorld*/) {}
    // Called once the local position took a new value.
    virtual void OnLocalPositionChanged() {}
    // Called when the object's children changed: one made, destroyed, moved in or out, reordered,
    // switched on or off.
    virtual void OnChildrenChanged() {}

private:
    void AssignPosition(Vector3 p) {
        if (p == localPosition) return;
        localPosition = p;
        NoteChanged();
        OnLocalPositionChanged();
    }
    void AssignRotation(Quaternion q) {
        if (q == localRotation) return;
        localRotation = q;
        NoteChanged();
    }
    void AssignScale(Vector3 s) {
        if (s == localScale) return;
        localScale = s;
        NoteChanged();
    }
    void MarkChangedUpwards();

    Vector3 localPosition{};
    Quaternion localRotation{};
    Vector3 localScale{1, 1, 1};
    bool changed = true;
};

} // namespace engine
