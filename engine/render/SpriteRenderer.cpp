/*
 * Works out the rectangle a sprite covers, first in the object's own space with flips applied,
 * then in the world from that rectangle's transformed corners.
 */
#include "engine/render/SpriteRenderer.h"

#include "engine/core/Transform.h"

#include <algorithm>

namespace engine {

engine::Rect SpriteRenderer::LocalBounds() const {
    if (!sprite) return {};
    engine::Rect b = sprite->LocalBounds();
    // A flip mirrors about the origin, so the edges negate and trade places: -1 to 3 becomes -3 to
    // 1.
    float xMin = flipX ? -b.xMax() : b.xMin();
    float yMin = flipY ? -b.yMax() : b.yMin();
    return {xMin, yMin, b.width, b.height};
}

engine::Rect SpriteRenderer::WorldBounds() const {
    if (!sprite) return {};
    engine::Rect b = LocalBounds();
    const Transform* t = GetTransform();
    Vector3 corners[4] = {
        t->TransformPoint({b.xMin(), b.yMin(), 0}), t->TransformPoint({b.xMax(), b.yMin(), 0}),
        t->TransformPoint({b.xMax(), b.yMax(), 0}), t->TransformPoint({b.xMin(), b.yMax(), 0})};
    // Rotation can make any corner the outermost, so all four are compared.
    float xMin = corners[0].x, xMax = corners[0].x, yMin = corners[0].y, yMax = corners[0].y;
    for (const Vector3& c : corners) {
        xMin = std::min(xMin, c.x);
        xMax = std::max(xMax, c.x);
        yMin = std::min(yMin, c.y);
        yMax = std::max(yMax, c.y);
    }
    return engine::Rect::MinMax(xMin, yMin, xMax, yMax);
}

} // namespace engine
