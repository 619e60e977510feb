#pragma once
// Stand-in art until the item pictures exist: a small square of one colour, the colour picked from the
// name so that neighbouring items tell apart, and the sprite named exactly as asked.
#include "engine/render/Sprite.h"

#include <memory>
#include <string>

class PlaceholderSprite {
public:
    static std::shared_ptr<engine::Sprite> Make(const std::string& name);
};
