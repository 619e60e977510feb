#pragma once
// Base of what a canvas draws: a coloured rectangle of its rect transform. A graphic that is a
// raycast target takes taps over its rectangle, unless a derived kind refuses the point.
// On an object that has a plain transform, a graphic puts a rect transform in its place when it is
// created, so pointers to the old transform must not be kept across adding one.
#include "engine/core/GameObject.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"

namespace engine {

class Canvas;
class RectTransform;

class Graphic : public Behaviour {
public:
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
    void Awake() override;

private:
    engine::Color color = engine::Color::white();
    bool raycastTarget = true;
};

} // namespace engine
