#pragma once
// The renderer's copies of textures as cairo surfaces (premultiplied, rows from the top), made when a
// texture is first drawn and again when it has been applied since; render textures are copied each
// time they are drawn, since drawing changes them without an Apply. A tinted copy is kept per colour
// in use, so that a white button art tinted many ways costs one copy per tint.
#include "engine/math/Color.h"
#include "engine/render/Texture.h"

#include <memory>
#include <vector>

typedef struct _cairo_surface cairo_surface_t;

namespace engine {

class TextureSurfaces {
public:
    // The texture's pixels with their colour multiplied by the tint (its alpha is not applied here);
    // the cache owns the surface. Null for a texture without pixels.
    static cairo_surface_t* Get(const std::shared_ptr<const Texture>& texture, Color tint);
    // Drops the copies of textures that are gone.
    static void Prune();

    // Straight-alpha texels, rows from the bottom, into a surface of the same size.
    static void Write(const std::vector<Color32>& texels, int width, int height, cairo_surface_t* surface);
    // A surface back into straight-alpha texels, rows from the bottom.
    static void Read(cairo_surface_t* surface, std::vector<Color32>& texels);
    // A surface into straight-alpha pixels, rows from the top.
    static void ReadTopDown(cairo_surface_t* surface, std::vector<Color32>& pixels);
};

} // namespace engine
