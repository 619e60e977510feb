#pragma once
// Base of what a canvas draws: a coloured rectangle of its rect transform. A graphic that is a
// raycast target takes taps over its rectangle, unless a derived kind refuses the point.
// It lives on a UI object, one made with a rect transform (GameObject::CreateUI).
#include "engine/core/GameObject.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"

namespace engine {

class Canvas;
class RectTransform;

class Graphic : public Behaviour {
public:
    static constexpr bool NeedsRectTransform = true;
    engine::Color Color() const { return color; }
    void SetColor(engine::Color c) { color = c; }
    bool RaycastTarget() const { return raycastTarget; }
    void SetRaycastTarget(bool value) { raycastTarget = value; }

    RectTransform* GetRectTransform() const;
    // The nearest canvas above, the object's own included; null when there is none.
    Canvas* GetCanvas() const;
    // Whether a tap at a point of the rectangle (in the element's own space) lands on it.
    virtual bool IsRaycastLocationValid(Vector2 localPoint) const;

protected:
    Graphic() = default;
    explicit Graphic(engine::Color initial) : color(initial) {}
    // An image's sprite and a label's text are what a layout group above asks of them: it lays out
    // again when one comes, goes or changes.
    void OnEnable() override;
    void OnDisable() override;
    void ContentSizeChanged();

private:
    engine::Color color = engine::Color::white();
    bool raycastTarget = true;
};

} // namespace engine
