/*
 * Paints brush stamps into a render texture that a UI image shows. Setup creates the textures and
 * must come before drawing. A press stamps once; each later update measures the pointer's distance
 * from the last position and stamps along the way. Brush, colour and size are kept in fields and
 * copied to the material by the setters.
 */
#include "studio/draw/DrawTex.h"

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/platform/Random.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

#include <algorithm>
#include <cmath>

namespace Kelu::Draw {

DrawTex::~DrawTex() {
    ReleaseTextures();
}

engine::Vector2 DrawTex::TextureDimensions() const {
    if (!renderTexture) return {};
    return {static_cast<float>(renderTexture->Width()), static_cast<float>(renderTexture->Height())};
}

void DrawTex::ReleaseTextures() {
    // The buffer came from GetTemporary and goes back the same way, while the render texture is
    // released directly. Clearing both pointers makes a second call harmless.
    if (bufferTexture) engine::RenderTexture::ReleaseTemporary(bufferTexture);
    bufferTexture.reset();
    if (renderTexture) renderTexture->Release();
    renderTexture.reset();
}

void DrawTex::Setup(engine::Vector2 imageSize, std::optional<BrushStats> brush) {
    ReleaseTextures();
    if (drawImage) engine::RectTransform::Ensure(*drawImage->GetGameObject())->SetSizeDelta(imageSize);
    // The texture is the image size divided by dimensity, cut to whole pixels and at least 1: with
    // a dimensity of 2, 900 by 1200 gives 450 by 600.
    const int width = std::max(1, static_cast<int>(imageSize.x / dimensity));
    const int height = std::max(1, static_cast<int>(imageSize.y / dimensity));
    renderTexture = std::make_shared<engine::RenderTexture>(width, height, 0);
    renderTexture->Create();
    if (drawImage) drawImage->SetTexture(renderTexture);

    initialTexture = std::make_shared<engine::Texture2D>(width, height);
    initialTexture->SetPixels(
        std::vector<engine::Color>(static_cast<size_t>(width) * height, engine::Color(1, 1, 1, 1)));
    initialTexture->Apply();
    engine::Graphics::Blit(*initialTexture, *renderTexture);
    bufferTexture = engine::RenderTexture::GetTemporary(width, height);

    // Cleared first, so a call without a brush does not keep the old one. Colour and size follow
    // the brush because they take its opacity and diameter.
    brushStats.reset();
    if (brush) SetBrush(std::move(*brush));
    SetColor({0, 0, 0, 1});
    SetBrushSize(1);
}

void DrawTex::ResetImage() {
    if (initialTexture && renderTexture) engine::Graphics::Blit(*initialTexture, *renderTexture);
}

void DrawTex::SetBrush(BrushStats stats) {
    if (stats.BrushTex().empty()) {
        engine::Debug::LogError("[DrawTex] A brush needs at least one tip: the brush is not taken.");
        return;
    }
    brushStats = std::move(stats);
    if (blitMaterial) blitMaterial->SetTexture("_BrushTex", brushStats->BrushTex()[0]);
    // The new tip may differ in width and opacity, so the kept ratio and colour are sent again.
    SetBrushSize(diameterRatio);
    SetColor(currentColor);
}

void DrawTex::SetColor(engine::Color color) {
    currentColor = color;
    if (brushStats) currentColor.a = brushStats->Alpha();
    if (blitMaterial) blitMaterial->SetColor("_color", currentColor);
}

void DrawTex::SetBrushSize(float size) {
    diameterRatio = size;
    // The size is a factor on the first tip's width: 2 with a ten-pixel tip gives 20. Without a
    // brush it is 0, but the ratio is kept for the next one.
    const float diameter = brushStats ? brushStats->Diameter() : 0.0f;
    if (blitMaterial) blitMaterial->SetVector("_size", {size * diameter, size * diameter, 0, 0});
}

bool DrawTex::GetPixelByMousePosition(engine::Vector2 mPos, engine::Vector2& texturePos) const {
    if (!drawImage || !renderTexture) return false;
    const auto* rect = dynamic_cast<const engine::RectTransform*>(drawImage->GetGameObject()->GetTransform());
    engine::Vector2 local{};
    if (!rect || !engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(
                     rect, mPos, engine::Camera::Main(), local))
        return false;
    const engine::Rect r = rect->Rect();
    if (r.width <= 0 || r.height <= 0) return false;
    // Shifts the local point so that it counts from the rectangle's corner; 300 of 900 across then
    // maps to 150 in a texture 450 wide.
    const engine::Vector2 fromCorner{local.x - r.x, local.y - r.y};
    if (fromCorner.x < 0 || fromCorner.y < 0 || fromCorner.x > r.width || fromCorner.y > r.height)
        return false;
    texturePos = {fromCorner.x / r.width * static_cast<float>(renderTexture->Width()),
                  fromCorner.y / r.height * static_cast<float>(renderTexture->Height())};
    return true;
}

void DrawTex::StartDrawSession() {
    engine::Vector2 q;
    if (!GetPixelByMousePosition(engine::Input::PrimaryPointerPosition(), q)) return;
    Stamp({std::ceil(q.x), std::ceil(q.y)});
    lastMPos = q;
}

void DrawTex::UpdateDraw() {
    engine::Vector2 q;
    if (!brushStats || !GetPixelByMousePosition(engine::Input::PrimaryPointerPosition(), q)) return;
    const float d = (q - lastMPos).magnitude();
    // lastMPos stays where it was, so slow movement adds up until it reaches the minimum.
    if (d < brushStats->MinDis()) return;
    Stamp({std::ceil(q.x), std::ceil(q.y)});
    if (d >= brushStats->MaxDis() && brushStats->SpawnDistance() > 0) {
        // A move of 12 with a spawn distance of 3 gives n = 4: stamps at 1/5 to 4/5 of the way,
        // 2.4 apart. The end point already has its own.
        const int n = static_cast<int>(d / brushStats->SpawnDistance());
        for (int i = 1; i <= n; ++i) {
            const engine::Vector2 p =
                lastMPos + (q - lastMPos) * (static_cast<float>(i) / static_cast<float>(n + 1));
            Stamp({std::ceil(p.x), std::ceil(p.y)});
        }
    }
    lastMPos = q;
}

void DrawTex::Stamp(engine::Vector2 p) {
    if (!brushStats || !blitMaterial || !renderTexture) return;
    const auto& tips = brushStats->BrushTex();
    if (tips.size() > 1)
        blitMaterial->SetTexture(
            "_BrushTex", tips[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(tips.size())))]);
    // p is the stamp's centre and _sPos its corner: (100, 100) with a ten-pixel tip at ratio 1
    // gives (95, 95).
    const float half = diameterRatio * brushStats->Diameter() * 0.5f;
    blitMaterial->SetVector("_sPos", {p.x - half, p.y - half, 0, 0});
    UpdateTexture();
}

void DrawTex::UpdateTexture() {
    // A texture should not be read and drawn to in one pass, so the result goes through the
    // buffer; copying it back lets the next stamp build on it.
    engine::Graphics::Blit(*renderTexture, *bufferTexture, *blitMaterial);
    engine::Graphics::Blit(*bufferTexture, *renderTexture);
}

} // namespace Kelu::Draw
