/*
 * Blits and clears run on the CPU over whole targets. Both blits pick source texels through
 * SourceIndex and fill a separate buffer that replaces the destination's texels only at the end,
 * so no pixel is computed from one already written.
 */
#include "engine/render/Graphics.h"

#include <algorithm>
#include <vector>

namespace engine {

namespace {

// The source texel under the centre of target pixel `i` of `targetSize`.
int SourceIndex(int i, int targetSize, int sourceSize) {
    // Integer form of (i + 0.5) * sourceSize / targetSize. Shrinking 4 texels to 2 picks 1 and 3;
    // stretching 2 to 4 picks 0, 0, 1, 1. The 64-bit product cannot overflow for int sizes.
    const long long scaled = (2LL * i + 1) * sourceSize / (2LL * targetSize);
    return static_cast<int>(std::min<long long>(scaled, sourceSize - 1));
}

} // namespace

void Graphics::Blit(const Texture& source, RenderTexture& dest) {
    (void)dest.MutableTexels();
    // A texture copied onto itself keeps its pixels, so having storage is enough.
    if (&source == &dest) {
        dest.Create();
        return;
    }
    const std::vector<Color32>& from = source.Texels();
    const int width = dest.Width(), height = dest.Height();
    std::vector<Color32> out(static_cast<size_t>(width) * static_cast<size_t>(height));
    if (from.empty()) {
        // A render texture without storage reads as transparent black, which `out` already is.
    } else if (source.Width() == width && source.Height() == height) {
        // At equal sizes SourceIndex maps every i to itself, so a whole copy gives the same result
        // as the loop.
        out = from;
    } else {
        for (int y = 0; y < height; ++y) {
            const size_t row = static_cast<size_t>(SourceIndex(y, height, source.Height())) *
                               static_cast<size_t>(source.Width());
            for (int x = 0; x < width; ++x)
                out[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)] =
                    from[row + static_cast<size_t>(SourceIndex(x, width, source.Width()))];
        }
    }
    dest.MutableTexels() = std::move(out);
}

void Graphics::Blit(const Texture& source, RenderTexture& dest, const Material& material) {
    (void)dest.MutableTexels();
    // Bound once, before the loops: property lookups happen here and the returned function runs
    // per pixel.
    const Fragment fragment = material.GetShader()->Bind(material);
    const int width = dest.Width(), height = dest.Height();
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    std::vector<Color32> out(static_cast<size_t>(width) * static_cast<size_t>(height));
    FragmentInput in;
    for (int y = 0; y < height; ++y) {
        const int sy = SourceIndex(y, height, source.Height());
        for (int x = 0; x < width; ++x) {
            // In a target 4 wide, x = 1 gives pixel.x 1.5 and uv.x 0.375.
            in.pixel = {static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f};
            in.uv = {in.pixel.x / w, in.pixel.y / h};
            in.mainTex = source.TexelAt(SourceIndex(x, width, source.Width()), sy).ToColor();
            out[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)] =
                Color32::From(fragment(in));
        }
    }
    dest.MutableTexels() = std::move(out);
}

void Graphics::Clear(RenderTexture& target, Color color) {
    target.Create();
    std::vector<Color32>& texels = target.MutableTexels();
    std::fill(texels.begin(), texels.end(), Color32::From(color));
}

} // namespace engine
