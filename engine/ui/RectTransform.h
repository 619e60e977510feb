#pragma once
// The transform of a user-interface element: a rectangle placed against its parent's rectangle by
// anchors (fractions of the parent), a pivot (a fraction of its own rectangle), an anchored
// position and a size delta. The object's local position is the truth and the anchored position
// is read from it, so moving an element in the world moves its anchored position too; a change of
// the parent's rectangle keeps every child's anchored position and re-sizes stretched children.
#include "engine/core/Transform.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"

#include <array>
#include <string>

namespace engine {

enum class RectAxis { Horizontal, Vertical };

class GameObject;
class LayoutGroup;

class RectTransform : public Transform {
public:
    Vector2 AnchorMin() const { return anchorMin; }
    void SetAnchorMin(Vector2 v);
    Vector2 AnchorMax() const { return anchorMax; }
    void SetAnchorMax(Vector2 v);
    // Setting the pivot keeps the anchored position, so the rectangle moves around it.
    Vector2 Pivot() const { return pivot; }
    void SetPivot(Vector2 v);
    // The pivot's offset from the anchor point: the point between the anchors that the pivot picks.
    Vector2 AnchoredPosition() const;
    void SetAnchoredPosition(Vector2 v);
    // The size minus the part the anchors span of the parent.
    Vector2 SizeDelta() const { return sizeDelta; }
    void SetSizeDelta(Vector2 v);
    // The lower-left and upper-right corners relative to the anchors.
    Vector2 OffsetMin() const;
    void SetOffsetMin(Vector2 v);
    Vector2 OffsetMax() const;
    void SetOffsetMax(Vector2 v);
    // Sets the size along one axis, keeping the anchors.
    void SetSizeWithCurrentAnchors(RectAxis axis, float size);

    // The rectangle in the element's own space, relative to its pivot.
    engine::Rect Rect() const;
    // The rectangle it would have under a parent of the given rectangle (walks that know their
    // parent's rectangle use it instead of climbing the tree again).
    engine::Rect RectIn(engine::Rect parentRect) const;
    // Bottom-left, top-left, top-right, bottom-right.
    std::array<Vector3, 4> GetLocalCorners() const;
    std::array<Vector3, 4> GetWorldCorners() const;

    // The enabled layout group on this object that places its children, or null.
    LayoutGroup* DrivingGroup() const { return drivingGroup; }

    std::string TypeName() const override { return "RectTransform"; }
    bool IsRect() const override { return true; }

    // The object's rect transform. The kind is fixed when the object is made (GameObject::CreateUI,
    // or GameObject::Create under a UI object), so an object with a plain one throws
    // InvalidOperationException rather than lose the transform others hold.
    static RectTransform* Ensure(GameObject& object);
    // A new UI object under `parent`, `size` large at `position` from its anchors.
    static RectTransform* CreateElement(std::string name, Transform* parent, Vector2 position, Vector2 size);

protected:
    std::unique_ptr<Transform> MakeChildTransform() const override;
    void OnParentChanged(Transform* oldParent, bool keepWorld) override;
    // A layout group above lays out a moved child again, one on this object a changed child list.
    void OnLocalPositionChanged() override;
    void OnChildrenChanged() override;

private:
    friend class Canvas;
    friend class LayoutGroup;
    struct Layout {
        Vector2 anchorMin, anchorMax, pivot, sizeDelta;
    };
    Layout CurrentLayout() const { return {anchorMin, anchorMax, pivot, sizeDelta}; }
    // Applies a new layout keeping the anchored position, and passes a changed rectangle on.
    void ChangeLayout(const Layout& layout);
    // Applies a new layout and anchored position at once.
    void Place(const Layout& layout, Vector2 anchored);
    engine::Rect ParentRect() const;
    static engine::Rect RectOf(Transform* t);
    Vector2 AnchorReference(engine::Rect parentRect) const;
    void SetLocalXY(Vector2 xy);
    void ParentRectChanged(engine::Rect oldParentRect, engine::Rect newParentRect);
    void ChildrenFollow(engine::Rect oldRect, engine::Rect newRect);

    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 sizeDelta{100, 100};
    LayoutGroup* drivingGroup = nullptr;
};

} // namespace engine
