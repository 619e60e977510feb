#pragma once
// Finger painting on an interface image: a render texture shown in a raw image, each brush stamp drawn
// into it by a pass of the stamping material. The owner sets the fields, calls Setup, then feeds the
// pointer's press to StartDrawSession and each drag to UpdateDraw. Tiny moves are skipped and long ones
// filled with evenly spaced stamps. A pointer outside the image neither paints nor moves the stroke.
#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/RawImage.h"
#include "studio/draw/BrushStats.h"

#include <memory>
#include <optional>

namespace Kelu::Draw {

class DrawTex {
public:
    DrawTex() = default;
    ~DrawTex();
    DrawTex(const DrawTex&) = delete;
    DrawTex& operator=(const DrawTex&) = delete;

    std::shared_ptr<engine::Material> blitMaterial;
    engine::Ref<engine::RawImage> drawImage;
    // The image's size divided by this is the painting's size in pixels.
    float dimensity = 3;

    const std::shared_ptr<engine::Material>& BlitMaterial() const { return blitMaterial; }
    const engine::Ref<engine::RawImage>& DrawImage() const { return drawImage; }
    float Dimensity() const { return dimensity; }
    void SetDimensity(float value) { dimensity = value; }
    engine::Vector2 TextureDimensions() const;
    const std::shared_ptr<engine::RenderTexture>& CurrentTex() const { return renderTexture; }

    // A white painting for an image of imageSize (interface units), at least one pixel each way. A
    // second Setup lets go of the first painting.
    void Setup(engine::Vector2 imageSize, std::optional<BrushStats> brush);
    void ResetImage();
    void StartDrawSession();
    void UpdateDraw();
    // A brush without tips is refused with an error; the current brush stays.
    void SetBrush(BrushStats stats);
    // The colour's alpha becomes the brush's.
    void SetColor(engine::Color color);
    void SetBrushSize(float size);

private:
    void Stamp(engine::Vector2 p);
    void UpdateTexture();
    // The texture point under a screen point, from the image's lower-left corner; false outside the image.
    bool GetPixelByMousePosition(engine::Vector2 mPos, engine::Vector2& texturePos) const;
    void ReleaseTextures();

    std::shared_ptr<engine::Texture2D> initialTexture;
    std::shared_ptr<engine::RenderTexture> renderTexture;
    std::shared_ptr<engine::RenderTexture> bufferTexture;
    std::optional<BrushStats> brushStats;
    engine::Vector2 lastMPos{};
    engine::Color currentColor{0, 0, 0, 1};
    float diameterRatio = 1;
};

} // namespace Kelu::Draw
