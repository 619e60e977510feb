#include "engine/render/BuiltinShaders.h"

#include "engine/math/Mathf.h"
#include "engine/render/Material.h"

namespace engine {

namespace {

// Porter-Duff "over" on straight alpha. Dividing by the result's alpha keeps a stamp on a transparent
// canvas its own colour instead of darkening it towards black.
Color Over(Color top, Color under) {
    const float alpha = top.a + under.a * (1 - top.a);
    if (alpha <= 0) return Color::clear();
    const float underWeight = under.a * (1 - top.a);
    return {(top.r * top.a + under.r * underWeight) / alpha, (top.g * top.a + under.g * underWeight) / alpha,
            (top.b * top.a + under.b * underWeight) / alpha, alpha};
}

Fragment BindBrushStamp(const Material& material) {
    std::shared_ptr<Texture> tip = material.GetTexture("_BrushTex");
    const Vector4 corner = material.GetVector("_sPos");
    const Vector4 size = material.GetVector("_size");
    const Color color = material.GetColor("_color");
    return [tip, corner, size, color](const FragmentInput& in) -> Color {
        if (size.x <= 0 || size.y <= 0) return in.mainTex;
        const float dx = in.pixel.x - corner.x, dy = in.pixel.y - corner.y;
        if (dx < 0 || dy < 0 || dx >= size.x || dy >= size.y) return in.mainTex;
        Color brush = Color::white();
        if (tip) {
            // Scale before dividing, so that a tip drawn at its own size maps texel for texel.
            const int tx = Mathf::FloorToInt(dx * static_cast<float>(tip->Width()) / size.x);
            const int ty = Mathf::FloorToInt(dy * static_cast<float>(tip->Height()) / size.y);
            brush = tip->TexelAt(tx, ty).ToColor();
        }
        return Over(brush * color, in.mainTex);
    };
}

} // namespace

std::shared_ptr<Shader> BuiltinShaders::BrushStamp() {
    return std::make_shared<Shader>("Engine/BrushStamp", BindBrushStamp);
}

} // namespace engine
