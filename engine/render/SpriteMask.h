#pragma once
// A sprite whose opaque part is a window: sprite renderers set to draw inside (or outside) a mask
// show only there. Pixels below the alpha cutoff are outside the window.
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

#include <memory>

namespace engine {

class SpriteMask : public Renderer {
public:
    const std::shared_ptr<engine::Sprite>& Sprite() const { return sprite; }
    void SetSprite(std::shared_ptr<engine::Sprite> s) { sprite = std::move(s); }
    float AlphaCutoff() const { return alphaCutoff; }
    void SetAlphaCutoff(float cutoff) { alphaCutoff = cutoff; }

private:
    std::shared_ptr<engine::Sprite> sprite;
    float alphaCutoff = 0.2f;
};

} // namespace engine
