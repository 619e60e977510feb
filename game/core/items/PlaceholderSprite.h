#pragma once
// The art of a name: the content pack's picture of that name (`content/Sprites/<name>.png`, see
// SpriteLibrary) or, where there is none, a small square of one colour picked from the name so that
// neighbouring items tell apart. The sprite is named exactly as asked.
#include "engine/render/Sprite.h"

#include <memory>
#include <string>

class PlaceholderSprite {
public:
    static std::shared_ptr<engine::Sprite> Make(const std::string& name);
};
