#pragma once
// A fragment program run on the CPU: for every pixel of a blit's target it gives the colour, from
// the material's properties and the source texture.
#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"

#include <functional>
#include <string>

namespace engine {

class Material;

// What the program knows of one target pixel.
struct FragmentInput {
    // The pixel's centre relative to the target, 0 to 1 from the bottom-left.
    Vector2 uv;
    // The pixel's centre in target pixels, (x + 0.5, y + 0.5).
    Vector2 pixel;
    // The source texture under uv.
    Color mainTex;
};

using Fragment = std::function<Color(const FragmentInput&)>;

class Shader : public Object {
public:
    // Reads the material's properties once per blit and returns the per-pixel function, so that a
    // pass does not look properties up by name for every pixel.
    using Program = std::function<Fragment(const Material&)>;

    // An empty program throws ArgumentException.
    Shader(std::string name, Program program);

    Fragment Bind(const Material& material) const { return program(material); }

private:
    Program program;
};

} // namespace engine
