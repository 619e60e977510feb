/*
 * Scrolls a content rectangle behind a view by dragging, by the wheel or by a normalized position.
 * The view's own space is the common ground: ContentBounds and ViewBounds are compared there, and
 * MoveContent takes its step there. Drag and wheel steps first pass through ClampOffset, and a
 * step that is carried out ends by invoking onValueChanged. A drag lives from OnBeginDrag, which
 * records the starting point and content position, until OnEndDrag or OnDisable.
 */
#include "engine/ui/ScrollRect.h"

#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
float& At(Vector2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}
float At(const engine::Rect& r, int axis, bool max) {
    return axis == 0 ? (max ? r.xMax() : r.xMin()) : (max ? r.yMax() : r.yMin());
}
float SizeAt(const engine::Rect& r, int axis) {
    return axis == 0 ? r.width : r.height;
}
} // namespace

void ScrollRect::OnDisable() {
    // Without this, a drag cut short by disabling would resume from its old starting point once
    // enabled again.
    dragging = false;
}

// Without a viewport the object's own rectangle is the view, which requires that object to have a
// rect transform.
RectTransform* ScrollRect::ViewRect() const {
    if (RectTransform* v = viewport.get()) return v;
    return static_cast<RectTransform*>(GetTransform());
}

engine::Rect ScrollRect::ViewBounds() const {
    return ViewRect()->Rect();
}

// The box around the content's four corners in the view's space, so the content's scale and
// rotation count.
engine::Rect ScrollRect::ContentBounds() const {
    RectTransform* c = content.get();
    if (!c) return {};
    RectTransform* view = ViewRect();
    auto corners = c->GetWorldCorners();
    Vector3 first = view->InverseTransformPoint(corners[0]);
    float xMin = first.x, xMax = first.x, yMin = first.y, yMax = first.y;
    for (const Vector3& w : corners) {
        Vector3 p = view->InverseTransformPoint(w);
        xMin = std::min(xMin, p.x);
        xMax = std::max(xMax, p.x);
        yMin = std::min(yMin, p.y);
        yMax = std::max(yMax, p.y);
    }
    // Content smaller than the view counts as the view's size, placed by the content's pivot.
    engine::Rect viewBounds = ViewBounds();
    Vector2 pivot = c->Pivot();
    Vector2 size{xMax - xMin, yMax - yMin};
    // With a view 100 high, content 60 high and pivot y 1, the excess of 40 all goes below: the
    // top stays put and short content hangs from it.
    Vector2 excess = viewBounds.size() - size;
    if (excess.x > 0) {
        xMin -= excess.x * pivot.x;
        xMax += excess.x * (1 - pivot.x);
    }
    if (excess.y > 0) {
        yMin -= excess.y * pivot.y;
        yMax += excess.y * (1 - pivot.y);
    }
    return engine::Rect::MinMax(xMin, yMin, xMax, yMax);
}

float ScrollRect::HorizontalNormalizedPosition() const {
    engine::Rect view = ViewBounds(), bounds = ContentBounds();
    // Nothing is hidden, so there is no range to divide by and the answer is one end or the other.
    if (bounds.width <= view.width || Mathf::Approximately(bounds.width, view.width))
        return view.xMin() > bounds.xMin() ? 1.0f : 0.0f;
    // 0 when the left edges meet, 1 when the right edges do. A view from -50 to 50 over content
    // from -150 to 150 gives 100 / 200 = 0.5.
    return (view.xMin() - bounds.xMin()) / (bounds.width - view.width);
}

float ScrollRect::VerticalNormalizedPosition() const {
    engine::Rect view = ViewBounds(), bounds = ContentBounds();
    if (bounds.height <= view.height || Mathf::Approximately(bounds.height, view.height))
        return view.yMin() > bounds.yMin() ? 1.0f : 0.0f;
    return (view.yMin() - bounds.yMin()) / (bounds.height - view.height);
}

Vector2 ScrollRect::NormalizedPosition() const {
    return {HorizontalNormalizedPosition(), VerticalNormalizedPosition()};
}

void ScrollRect::SetNormalizedPosition(Vector2 position) {
    SetNormalized(position.x, 0);
    SetNormalized(position.y, 1);
}

void ScrollRect::SetHorizontalNormalizedPosition(float value) {
    SetNormalized(value, 0);
}
void ScrollRect::SetVerticalNormalizedPosition(float value) {
    SetNormalized(value, 1);
}

void ScrollRect::SetNormalized(float value, int axis) {
    if (!content) return;
    engine::Rect view = ViewBounds(), bounds = ContentBounds();
    float hidden = SizeAt(bounds, axis) - SizeAt(view, axis);
    // The inverse of the getters: for 0.5 with 200 hidden and the view starting at -50, the
    // content must start at -150. Content smaller than the view has nothing hidden, so every value
    // asks for the same place.
    float wantedMin = At(view, axis, false) - value * hidden;
    Vector2 delta;
    At(delta, axis) = wantedMin - At(bounds, axis, false);
    // Setting the position it already has moves nothing and raises no event.
    if (std::fabs(At(delta, axis)) <= 0.01f) return;
    MoveContent(delta);
    onValueChanged.Invoke(NormalizedPosition());
}

void ScrollRect::MoveContent(Vector2 delta) {
    RectTransform* c = content.get();
    RectTransform* view = ViewRect();
    // The difference of two transformed points drops the view's position and keeps its rotation
    // and scale, turning a step in view space into a world step.
    Vector3 worldDelta = view->TransformPoint(Vector3(delta)) - view->TransformPoint(Vector3::zero());
    c->SetPosition(c->Position() + worldDelta);
}

// How far the content must move back so that, moved by `delta`, it still covers the view.
Vector2 ScrollRect::ClampOffset(Vector2 delta) const {
    Vector2 offset;
    if (movementType == MovementType::Unrestricted) return offset;
    engine::Rect view = ViewBounds(), bounds = ContentBounds();
    if (horizontal) {
        // Negative when the left edge would come inside the view. With the view at -50..50 and
        // content at -150..150, a step of 120 puts that edge at -30; the offset of -20 cuts the
        // step to 100.
        float minOffset = view.xMin() - (bounds.xMin() + delta.x);
        float maxOffset = view.xMax() - (bounds.xMax() + delta.x);
        if (minOffset < -0.001f)
            offset.x = minOffset;
        else if (maxOffset > 0.001f)
            offset.x = maxOffset;
    }
    // ContentBounds is at least as large as the view, so opposite edges cannot both fall inside it
    // and the order of the two tests does not matter.
    if (vertical) {
        float minOffset = view.yMin() - (bounds.yMin() + delta.y);
        float maxOffset = view.yMax() - (bounds.yMax() + delta.y);
        if (maxOffset > 0.001f)
            offset.y = maxOffset;
        else if (minOffset < -0.001f)
            offset.y = minOffset;
    }
    return offset;
}

// Uses the camera of the press, so the whole drag is measured through one camera even if the
// finger passes over something seen by another.
bool ScrollRect::LocalPoint(const PointerEventData& data, Vector2& local) const {
    return RectTransformUtility::ScreenPointToLocalPointInRectangle(ViewRect(), data.position,
                                                                    data.PressEventCamera(), local);
}

void ScrollRect::OnBeginDrag(PointerEventData& data) {
    if (!IsActiveAndEnabled() || !content) return;
    // A point that cannot be mapped onto the view starts no drag.
    if (!LocalPoint(data, pointerStartLocal)) return;
    contentStartPosition = content->AnchoredPosition();
    dragging = true;
}

void ScrollRect::OnDrag(PointerEventData& data) {
    if (!dragging || !IsActiveAndEnabled() || !content) return;
    Vector2 local;
    if (!LocalPoint(data, local)) return;
    Vector2 wanted = local - pointerStartLocal;
    if (!horizontal) wanted.x = 0;
    if (!vertical) wanted.y = 0;
    // From where the drag began, in the viewport's space.
    Vector2 current = content->AnchoredPosition() - contentStartPosition;
    // Measured from the start of the drag, not from the last event, so clamped steps do not add
    // up. If the finger asks for 150 and the edge stops the content at 100, coming back to 120
    // still moves nothing.
    Vector2 delta = wanted - current;
    delta += ClampOffset(delta);
    if (delta == Vector2::zero()) return;
    MoveContent(delta);
    onValueChanged.Invoke(NormalizedPosition());
}

void ScrollRect::OnEndDrag(PointerEventData&) {
    dragging = false;
}

void ScrollRect::OnScroll(PointerEventData& data) {
    // A wheel step during a drag would be undone by the next OnDrag, which places the content from
    // the drag's start.
    if (!IsActiveAndEnabled() || !content || dragging) return;
    Vector2 turn = data.scrollDelta;
    // Lets an ordinary wheel scroll a list that only runs sideways: a turn of y = -1 becomes x = 1
    // and moves the content left.
    if (horizontal && !vertical && turn.x == 0) turn.x = -turn.y;
    Vector2 delta{horizontal ? -turn.x * scrollSensitivity : 0, vertical ? -turn.y * scrollSensitivity : 0};
    delta += ClampOffset(delta);
    if (delta == Vector2::zero()) return;
    MoveContent(delta);
    onValueChanged.Invoke(NormalizedPosition());
}

} // namespace engine
