#pragma once
// Draws a sprite in the world, tinted by a colour, optionally mirrored, optionally only where a
// sprite mask lets it.
#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

#include <memory>

namespace engine {

enum class SpriteMaskInteraction { None, VisibleInsideMask, VisibleOutsideMask };

class SpriteRenderer : public Renderer {
public:
    // May be empty: the renderer then draws nothing.
    const std::shared_ptr<engine::Sprite>& Sprite() const { return sprite; }
    void SetSprite(std::shared_ptr<engine::Sprite> s) { sprite = std::move(s); }
    engine::Color Color() const { return color; }
    void SetColor(engine::Color c) { color = c; }
    bool FlipX() const { return flipX; }
    void SetFlipX(bool flip) { flipX = flip; }
    bool FlipY() const { return flipY; }
    void SetFlipY(bool flip) { flipY = flip; }
    SpriteMaskInteraction MaskInteraction() const { return maskInteraction; }
    void SetMaskInteraction(SpriteMaskInteraction m) { maskInteraction = m; }

    // What the sprite covers in the object's own space, flips applied; empty without a sprite.
    engine::Rect LocalBounds() const;
    // The axis-aligned world rectangle (x and y) around the drawn sprite.
    engine::Rect WorldBounds() const;

private:
    std::shared_ptr<engine::Sprite> sprite;
    engine::Color color = engine::Color::white();
    bool flipX = false;
    bool flipY = false;
    SpriteMaskInteraction maskInteraction = SpriteMaskInteraction::None;
};

} // namespace engine
