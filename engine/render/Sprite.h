#pragma once
// A sprite: a named rectangle of a texture with a pivot and a physics outline. The game knows a
// worn item by its sprite's name, so the name is kept exactly as given.
#include "engine/core/Object.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector3.h"
#include "engine/render/Texture2D.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {

class Sprite : public Object {
public:
    // `rect` is in texture pixels, `pivot` relative to it (0,0 bottom-left, 1,1 top-right).
    // A null texture or a rect outside it throws ArgumentException.
    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture2D> texture, engine::Rect rect,
                                          Vector2 pivot, float pixelsPerUnit = 100.0f);

    const std::shared_ptr<Texture2D>& GetTexture() const { return texture; }
    // In texture pixels.
    engine::Rect TextureRect() const { return rect; }
    // Relative to the rect.
    Vector2 Pivot() const { return pivot; }
    float PixelsPerUnit() const { return pixelsPerUnit; }
    // The edges a sliced image keeps unstretched, in texture pixels: x left, y bottom, z right, w top.
    Vector4 Border() const { return border; }
    void SetBorder(Vector4 b) { border = b; }
    // The sprite's extent in world units around its pivot, as a renderer with scale 1 draws it.
    engine::Rect LocalBounds() const;

    // Outlines in the sprite's local units. Without one of its own a sprite has one: its rect.
    int PhysicsShapeCount() const;
    std::vector<Vector2> GetPhysicsShape(int index) const;
    void OverridePhysicsShape(std::vector<std::vector<Vector2>> shapes);

    // The texture's colour under a point given relative to the sprite's rect (0..1 on each axis).
    engine::Color ColorAtNormalized(Vector2 point) const;

private:
    Sprite(std::shared_ptr<Texture2D> texture, engine::Rect rect, Vector2 pivot, float pixelsPerUnit);

    std::shared_ptr<Texture2D> texture;
    engine::Rect rect;
    Vector2 pivot;
    float pixelsPerUnit;
    Vector4 border{};
    std::vector<std::vector<Vector2>> physicsShapes;
};

} // namespace engine
