#pragma once
// A scroll view: a drag moves its content inside its viewport on the allowed axes, and so does the
// mouse wheel; the normalized position tells where the view is (0 left or bottom, 1 right or top).
// The press that turns into a scroll drag no longer clicks what it pressed. Clamped movement keeps
// the content covering the viewport.
#include "engine/core/GameObject.h"
#include "engine/math/Rect.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class ScrollRect : public Behaviour,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
public:
    static constexpr bool NeedsRectTransform = true;
    enum class MovementType { Unrestricted, Clamped };

    RectTransform* Content() const { return content.get(); }
    void SetContent(RectTransform* rect) { content = rect; }
    // The scroll rect's own rectangle when none is set.
    RectTransform* Viewport() const { return viewport.get(); }
    void SetViewport(RectTransform* rect) { viewport = rect; }
    bool Horizontal() const { return horizontal; }
    void SetHorizontal(bool value) { horizontal = value; }
    bool Vertical() const { return vertical; }
    void SetVertical(bool value) { vertical = value; }
    MovementType GetMovementType() const { return movementType; }
    void SetMovementType(MovementType m) { movementType = m; }

    Vector2 NormalizedPosition() const;
    void SetNormalizedPosition(Vector2 position);
    float HorizontalNormalizedPosition() const;
    void SetHorizontalNormalizedPosition(float value);
    float VerticalNormalizedPosition() const;
    void SetVerticalNormalizedPosition(float value);
    bool IsDragging() const { return dragging; }
    // How far one notch of the wheel moves the content, in the viewport's units.
    float ScrollSensitivity() const { return scrollSensitivity; }
    void SetScrollSensitivity(float value) { scrollSensitivity = value; }

    UiEvent<Vector2>& OnValueChanged() { return onValueChanged; }

    void OnBeginDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnEndDrag(PointerEventData& eventData) override;
    // A turn away from the player shows what lies above (or, in a view that only scrolls sideways,
    // to the left).
    void OnScroll(PointerEventData& eventData) override;

protected:
    void OnDisable() override;

private:
    RectTransform* ViewRect() const;
    // Both in the viewport's space; the content's bounds grow to the view's size when smaller.
    engine::Rect ViewBounds() const;
    engine::Rect ContentBounds() const;
    void SetNormalized(float value, int axis);
    // Moves the content by a delta in the viewport's space.
    void MoveContent(Vector2 delta);
    Vector2 ClampOffset(Vector2 delta) const;
    bool LocalPoint(const PointerEventData& data, Vector2& local) const;

    Ref<RectTransform> content;
    Ref<RectTransform> viewport;
    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Clamped;
    bool dragging = false;
    float scrollSensitivity = 40;
    Vector2 pointerStartLocal;
    Vector2 contentStartPosition;
    UiEvent<Vector2> onValueChanged;
};

} // namespace engine
