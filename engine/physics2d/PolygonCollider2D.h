#pragma once
// A polygon collider. When it is created without points on an object whose sprite renderer shows
// a sprite, it takes the sprite's first physics shape, so only the drawn part can be hit.
#include "engine/physics2d/Collider2D.h"

#include <vector>

namespace engine {

class PolygonCollider2D : public Collider2D {
public:
    const std::vector<Vector2>& Points() const { return points; }
    void SetPoints(std::vector<Vector2> p) { points = std::move(p); }
    engine::Rect LocalBounds() const override;

protected:
    void Awake() override;
    bool ContainsLocal(Vector2 point) const override;

private:
    std::vector<Vector2> points;
};

} // namespace engine
