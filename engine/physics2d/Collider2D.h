#pragma once
// Base of the 2D colliders: a shape in the object's own x-y plane that points and camera rays can
// hit. 2D physics ignores depth: a shape is tested where the world's x-y plane sees it.
#include "engine/core/GameObject.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"

namespace engine {

class Collider2D : public Behaviour {
public:
    Vector2 Offset() const { return offset; }
    void SetOffset(Vector2 o) { offset = o; }

    // Whether the world point (x, y) lies inside the shape; false for an enabled collider on an
    // inactive object, and for one squashed flat by its scale or rotation.
    bool OverlapPoint(Vector2 worldPoint) const;
    // The shape's box in the object's own space, offset included.
    virtual engine::Rect LocalBounds() const = 0;

protected:
    Collider2D() = default;
    void OnEnable() override;
    void OnDisable() override;
    // The point is in the shape's own space, the offset already taken off.
    virtual bool ContainsLocal(Vector2 point) const = 0;

private:
    Vector2 offset;
};

} // namespace engine
