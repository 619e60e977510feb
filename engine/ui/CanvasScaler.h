#pragma once
// Sets the scale of the root canvas on its object: a fixed factor, or the screen measured against
// a reference resolution, weighing width against height by the match value (0 width, 1 height).
#include "engine/core/GameObject.h"
#include "engine/math/Vector2.h"

namespace engine {

enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };

class CanvasScaler : public Behaviour {
public:
    ScaleMode UiScaleMode() const { return scaleMode; }
    void SetUiScaleMode(ScaleMode mode);
    float ScaleFactor() const { return scaleFactor; }
    void SetScaleFactor(float factor);
    Vector2 ReferenceResolution() const { return referenceResolution; }
    void SetReferenceResolution(Vector2 resolution);
    float MatchWidthOrHeight() const { return matchWidthOrHeight; }
    void SetMatchWidthOrHeight(float match);

    // The root scale for a canvas of this many pixels.
    float ComputeScaleFactor(Vector2 pixelSize) const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Apply();

    ScaleMode scaleMode = ScaleMode::ConstantPixelSize;
    float scaleFactor = 1.0f;
    Vector2 referenceResolution{800, 600};
    float matchWidthOrHeight = 0;
};

} // namespace engine
