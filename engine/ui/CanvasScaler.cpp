/*
 * Computes a root canvas's scale and has the canvas re-place itself when a setting changes. Each
 * setter stores its value before calling Apply, because the canvas calls back into
 * ComputeScaleFactor during that update.
 */
#include "engine/ui/CanvasScaler.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

namespace engine {

void CanvasScaler::OnEnable() {
    Apply();
}
void CanvasScaler::OnDisable() {
    Apply();
}

void CanvasScaler::SetUiScaleMode(ScaleMode mode) {
    scaleMode = mode;
    Apply();
}

void CanvasScaler::SetScaleFactor(float factor) {
    scaleFactor = factor;
    Apply();
}

void CanvasScaler::SetReferenceResolution(Vector2 resolution) {
    referenceResolution = resolution;
    Apply();
}

void CanvasScaler::SetMatchWidthOrHeight(float match) {
    matchWidthOrHeight = match;
    Apply();
}

float CanvasScaler::ComputeScaleFactor(Vector2 pixelSize) const {
    if (scaleMode == ScaleMode::ConstantPixelSize) return scaleFactor;
    // Keeps zero and negative sizes away from the division and the logarithm.
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || pixelSize.x <= 0 || pixelSize.y <= 0)
        return 1;
    float logWidth = std::log2(pixelSize.x / referenceResolution.x);
    float logHeight = std::log2(pixelSize.y / referenceResolution.y);
    float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    // Blending logarithms lets opposite ratios cancel: 1600 by 300 against 800 by 600 gives 1 and
    // -1, so a match of 0.5 yields scale 1, where averaging the ratios would give 1.25.
    return std::pow(2.0f, logWidth + (logHeight - logWidth) * match);
}

void CanvasScaler::Apply() {
    if (auto* canvas = GetComponent<Canvas>()) canvas->UpdateRootTransform();
}

} // namespace engine
