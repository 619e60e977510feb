#pragma once
// A graphic that shows a whole texture (or the part of it its uv rectangle picks), such as a
// painting or a photo.
#include "engine/math/Rect.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Graphic.h"

#include <memory>

namespace engine {

class RawImage : public Graphic {
public:
    const std::shared_ptr<engine::Texture>& Texture() const { return texture; }
    void SetTexture(std::shared_ptr<engine::Texture> t) { texture = std::move(t); }
    engine::Rect UvRect() const { return uvRect; }
    void SetUvRect(engine::Rect r) { uvRect = r; }

private:
    std::shared_ptr<engine::Texture> texture;
    engine::Rect uvRect{0, 0, 1, 1};
};

} // namespace engine
