/*
 * Works out an element's rectangle from its anchors, pivot, size delta and parent's rectangle,
 * computing it afresh at each call. The anchor, pivot and size setters edit one field of a copied
 * layout and pass it through ChangeLayout to Place, which stores the fields and moves the local
 * position. Place then hands the old and new rectangles to ChildrenFollow, which walks down the
 * tree through ParentRectChanged for as long as rectangles differ, marking layout groups on the
 * way. A change of parent enters the same walk.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/GameObject.h"
#include "engine/ui/LayoutRebuilder.h"

#include <utility>

namespace engine {

// Declared with GameObject, defined here so that the core knows no UI types.
GameObject* GameObject::CreateUI(std::string name, Transform* parent) {
    return CreateWith(std::move(name), parent, std::make_unique<RectTransform>());
}

RectTransform* RectTransform::CreateElement(std::string name, Transform* parent, Vector2 position,
                                            Vector2 size) {
    RectTransform* rect = Ensure(*GameObject::CreateUI(std::move(name), parent));
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition(position);
    return rect;
}

RectTransform* RectTransform::Ensure(GameObject& object) {
    object.RequireRectTransform("UI element");
    // The check above throws for an object with a plain transform, so the static cast can rely on
    // the kind.
    return static_cast<RectTransform*>(object.GetTransform());
}

std::unique_ptr<Transform> RectTransform::MakeChildTransform() const {
    return std::make_unique<RectTransform>();
}

// Null (a root's parent) and a transform of another kind both fail the cast and give a default
// rectangle.
engine::Rect RectTransform::RectOf(Transform* t) {
    auto* rt = dynamic_cast<RectTransform*>(t);
    return rt ? rt->Rect() : engine::Rect{};
}

engine::Rect RectTransform::ParentRect() const {
    return RectOf(Parent());
}

// The anchors' share of the parent plus the size delta: under a parent 800 wide, anchors 0 to 1
// and a delta of -20 give a width of 780. The origin is the pivot, so with pivot 0.5 that
// rectangle starts at x = -390.
engine::Rect RectTransform::RectIn(engine::Rect parentRect) const {
    Vector2 size = Vector2::Scale(parentRect.size(), anchorMax - anchorMin) + sizeDelta;
    return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

engine::Rect RectTransform::Rect() const {
    return RectIn(ParentRect());
}

Vector2 RectTransform::AnchorReference(engine::Rect parentRect) const {
    Vector2 anchor = anchorMin + Vector2::Scale(anchorMax - anchorMin, pivot);
    return parentRect.min() + Vector2::Scale(parentRect.size(), anchor);
}

void RectTransform::SetLocalXY(Vector2 xy) {
    SetLocalPosition({xy.x, xy.y, LocalPosition().z});
}

Vector2 RectTransform::AnchoredPosition() const {
    return Vector2(LocalPosition()) - AnchorReference(ParentRect());
}

void RectTransform::SetAnchoredPosition(Vector2 v) {
    SetLocalXY(AnchorReference(ParentRect()) + v);
}

void RectTransform::ChangeLayout(const Layout& layout) {
    // The anchored position is read here, while the old anchors and pivot still apply; read after
    // Place has stored the new ones it would be a different offset.
    Place(layout, AnchoredPosition());
}

void RectTransform::Place(const Layout& layout, Vector2 anchored) {
    engine::Rect parentRect = ParentRect();
    // Must be taken before the fields below are overwritten, or the children would see no change.
    engine::Rect oldRect = RectIn(parentRect);
    anchorMin = layout.anchorMin;
    anchorMax = layout.anchorMax;
    pivot = layout.pivot;
    sizeDelta = layout.sizeDelta;
    SetLocalXY(AnchorReference(parentRect) + anchored);
    ChildrenFollow(oldRect, RectIn(parentRect));
}

void RectTransform::ChildrenFollow(engine::Rect oldRect, engine::Rect newRect) {
    // Ends the walk down. An element whose anchors coincide has a size that does not depend on its
    // parent, so its own children are left alone when only the parent's rectangle changes.
    if (oldRect == newRect) return;
    NoteChanged();
    // A new rectangle is a new room for the group on this object and a new size for the one above.
    if (drivingGroup) LayoutRebuilder::MarkLayoutDirty(drivingGroup);
    LayoutRebuilder::MarkParentLayoutDirty(this);
    for (const auto& child : GetGameObject()->Children())
        if (auto* rt = dynamic_cast<RectTransform*>(child->GetTransform()))
            rt->ParentRectChanged(oldRect, newRect);
}

// The parent already has its new rectangle here, so AnchoredPosition() would measure from the
// wrong anchor point; the old rectangle is passed in instead. Anchored to the right edge at local
// x 380, an element keeps its offset of -20 when the parent grows from -400..400 to -500..500, and
// lands at 480.
void RectTransform::ParentRectChanged(engine::Rect oldParentRect, engine::Rect newParentRect) {
    Vector2 anchored = Vector2(LocalPosition()) - AnchorReference(oldParentRect);
    SetLocalXY(AnchorReference(newParentRect) + anchored);
    ChildrenFollow(RectIn(oldParentRect), RectIn(newParentRect));
}

void RectTransform::SetAnchorMin(Vector2 v) {
    Layout l = CurrentLayout();
    l.anchorMin = v;
    ChangeLayout(l);
}

void RectTransform::SetAnchorMax(Vector2 v) {
    Layout l = CurrentLayout();
    l.anchorMax = v;
    ChangeLayout(l);
}

void RectTransform::SetPivot(Vector2 v) {
    Layout l = CurrentLayout();
    l.pivot = v;
    ChangeLayout(l);
}

void RectTransform::SetSizeDelta(Vector2 v) {
    Layout l = CurrentLayout();
    l.sizeDelta = v;
    ChangeLayout(l);
}

Vector2 RectTransform::OffsetMin() const {
    return AnchoredPosition() - Vector2::Scale(sizeDelta, pivot);
}

Vector2 RectTransform::OffsetMax() const {
    return AnchoredPosition() + Vector2::Scale(sizeDelta, Vector2::one() - pivot);
}

// Moves the lower-left corner and holds the upper-right one. With size delta 100, pivot 0.5 and
// anchored position 0, raising the offset from -50 to -40 shrinks the delta to 90 and moves the
// pivot by 5, so OffsetMax stays 5 + 45 = 50.
void RectTransform::SetOffsetMin(Vector2 v) {
    Vector2 shift = v - OffsetMin();
    Vector2 anchored = AnchoredPosition() + Vector2::Scale(shift, Vector2::one() - pivot);
    SetSizeDelta(sizeDelta - shift);
    SetAnchoredPosition(anchored);
}

// The mirror case: the pivot moves by its own fraction of the shift, so that OffsetMin stays where
// it was.
void RectTransform::SetOffsetMax(Vector2 v) {
    Vector2 shift = v - OffsetMax();
    Vector2 anchored = AnchoredPosition() + Vector2::Scale(shift, pivot);
    SetSizeDelta(sizeDelta + shift);
    SetAnchoredPosition(anchored);
}

// Takes the anchors' span off the wanted size: 300 wide under an 800 wide parent with anchors 0 to
// 1 needs a delta of -500.
void RectTransform::SetSizeWithCurrentAnchors(RectAxis axis, float size) {
    Vector2 parentSize = ParentRect().size();
    Vector2 delta = sizeDelta;
    if (axis == RectAxis::Horizontal)
        delta.x = size - parentSize.x * (anchorMax.x - anchorMin.x);
    else
        delta.y = size - parentSize.y * (anchorMax.y - anchorMin.y);
    SetSizeDelta(delta);
}

std::array<Vector3, 4> RectTransform::GetLocalCorners() const {
    engine::Rect r = Rect();
    return {Vector3{r.xMin(), r.yMin(), 0}, Vector3{r.xMin(), r.yMax(), 0}, Vector3{r.xMax(), r.yMax(), 0},
            Vector3{r.xMax(), r.yMin(), 0}};
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() const {
    auto corners = GetLocalCorners();
    for (Vector3& c : corners)
        c = TransformPoint(c);
    return corners;
}

// Moved under a new parent without keeping its world place, an element keeps its anchored
// position, so that it lands where its anchors put it in the new parent.
void RectTransform::OnParentChanged(Transform* oldParent, bool keepWorld) {
    // Parent() already returns the new parent, so the old rectangle can only come from the
    // argument.
    engine::Rect oldParentRect = RectOf(oldParent);
    engine::Rect newParentRect = ParentRect();
    if (!keepWorld)
        SetLocalXY(AnchorReference(newParentRect) +
                   (Vector2(LocalPosition()) - AnchorReference(oldParentRect)));
    // Runs even when the world place is kept, since stretched anchors span the new parent and may
    // change the size.
    ChildrenFollow(RectIn(oldParentRect), RectIn(newParentRect));
}

void RectTransform::OnLocalPositionChanged() {
    LayoutRebuilder::MarkParentLayoutDirty(this);
}

void RectTransform::OnChildrenChanged() {
    if (drivingGroup) LayoutRebuilder::MarkLayoutDirty(drivingGroup);
}

} // namespace engine
