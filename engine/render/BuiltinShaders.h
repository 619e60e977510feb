#pragma once
// The shaders the engine brings along, for materials that content builders make.
#include "engine/render/Shader.h"

#include <memory>

namespace engine {

class BuiltinShaders {
public:
    // Stamps a brush tip into a copy of the source. Properties:
    //   "_BrushTex" the tip texture; without one the tip is opaque white (a square of the colour),
    //   "_sPos"     the stamp's lower-left corner in target pixels (x, y),
    //   "_size"     the stamp's width and height in target pixels (x, y); 0 or less stamps nothing,
    //   "_color"    multiplied into the tip.
    // A pixel whose centre lies inside the stamp shows the tip texel under it, times the colour, laid
    // over the source with straight (not premultiplied) alpha; every other pixel shows the source.
    static std::shared_ptr<Shader> BrushStamp();
};

} // namespace engine
