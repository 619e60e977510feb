/*
 * Describes a rectangle of a texture and converts between its pixels, local units and normalized
 * points. Create checks the arguments, and the other methods rely on that: they divide by pixels
 * per unit and read the texture without testing either.
 */
#include "engine/render/Sprite.h"

#include "engine/core/Exceptions.h"
#include "engine/math/Mathf.h"

#include <cmath>

namespace engine {

Sprite::Sprite(std::shared_ptr<Texture2D> texture_, engine::Rect rect_, Vector2 pivot_, float pixelsPerUnit_)
    : texture(std::move(texture_)), rect(rect_), pivot(pivot_), pixelsPerUnit(pixelsPerUnit_) {}

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture2D> texture, engine::Rect rect, Vector2 pivot,
                                       float pixelsPerUnit) {
    if (!texture) throw ArgumentException("Sprite.Create needs a texture.");
    // Edges may touch the texture's border: in a texture 64 wide, x = 32 with width 32 passes.
    if (rect.width <= 0 || rect.height <= 0 || rect.x < 0 || rect.y < 0 || rect.xMax() > texture->Width() ||
        rect.yMax() > texture->Height())
        throw ArgumentException("Sprite.Create: the rect must lie inside the texture.");
    if (pixelsPerUnit <= 0) throw ArgumentException("Sprite.Create: pixels per unit must be positive.");
    // Uses new directly because std::make_shared cannot reach the private constructor.
    return std::shared_ptr<Sprite>(new Sprite(std::move(texture), rect, pivot, pixelsPerUnit));
}

engine::Rect Sprite::LocalBounds() const {
    float w = rect.width / pixelsPerUnit;
    float h = rect.height / pixelsPerUnit;
    // A 200 × 100 rect at 100 pixels per unit with pivot (0.5, 0) gives x = -1, y = 0, width 2 and
    // height 1.
    return {-pivot.x * w, -pivot.y * h, w, h};
}

int Sprite::PhysicsShapeCount() const {
    return physicsShapes.empty() ? 1 : static_cast<int>(physicsShapes.size());
}

std::vector<Vector2> Sprite::GetPhysicsShape(int index) const {
    // The count is 1 even with no stored shapes, so index 0 passes and reaches the rectangle built
    // below.
    if (index < 0 || index >= PhysicsShapeCount())
        throw ArgumentOutOfRangeException("No physics shape at that index.");
    if (!physicsShapes.empty()) return physicsShapes[static_cast<size_t>(index)];
    engine::Rect b = LocalBounds();
    return {{b.xMin(), b.yMin()}, {b.xMax(), b.yMin()}, {b.xMax(), b.yMax()}, {b.xMin(), b.yMax()}};
}

// Passing an empty list brings back the outline made from the rect.
void Sprite::OverridePhysicsShape(std::vector<std::vector<Vector2>> shapes) {
    physicsShapes = std::move(shapes);
}

engine::Color Sprite::ColorAtNormalized(Vector2 point) const {
    int x = Mathf::FloorToInt(rect.x + Mathf::Clamp01(point.x) * rect.width);
    int y = Mathf::FloorToInt(rect.y + Mathf::Clamp01(point.y) * rect.height);
    // A point at exactly 1 lands one past the end: x = 10 with width 4 floors to 14, and the clamp
    // brings it back to 13. Without it the colour would come from outside the sprite.
    x = Mathf::Clamp(x, static_cast<int>(rect.x), static_cast<int>(std::ceil(rect.xMax())) - 1);
    y = Mathf::Clamp(y, static_cast<int>(rect.y), static_cast<int>(std::ceil(rect.yMax())) - 1);
    return texture->GetPixel(x, y);
}

} // namespace engine
