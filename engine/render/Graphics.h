#pragma once
// Drawing into render textures on the CPU: blits, plain or through a material, and the clear a
// camera does. The active render texture is left as it was.
#include "engine/math/Color.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"

namespace engine {

class Graphics {
public:
    // Copies `source` into `dest`, stretched to its size, each target pixel taking the source texel
    // under its centre. `dest` is created when it has no storage; source and dest may be one texture.
    static void Blit(const Texture& source, RenderTexture& dest);
    // Runs the material's shader for every pixel of `dest`, with `source` as the main texture. The
    // source is read whole before dest is written, so a texture can be blitted onto itself.
    static void Blit(const Texture& source, RenderTexture& dest, const Material& material);
    // Fills the whole target with one colour.
    static void Clear(RenderTexture& target, Color color);
};

} // namespace engine
