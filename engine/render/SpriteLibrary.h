#pragma once
// Art loaded by name from the content pack: `<content>/Sprites/<name>.png`, imported with the
// settings that `<content>/Sprites/sprites.json` gives the name (pixels per unit, pivot, border),
// or 100 pixels a unit about the centre when it gives none. A sprite's size comes from the file's header
// at load; its pixels are decoded the first time they are drawn or read. Replacing a PNG, or adding one,
// changes the art without a code change. A sprite is shared while anyone holds it.
#include "engine/render/Sprite.h"

#include <memory>
#include <string>

namespace engine {

class SpriteLibrary {
public:
    // The sprite, named `name`; null when there is no such file, when the file is no image (logged)
    // or when the name would lead out of the folder.
    static std::shared_ptr<Sprite> Load(const std::string& name);
    static bool Exists(const std::string& name);
};

} // namespace engine
