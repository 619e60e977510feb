#pragma once
// The tuning of the tutorial overlay, the data asset "Tutorial setting".
#include "engine/core/Resources.h"
#include "engine/math/Vector2.h"

#include <memory>
#include <string>

namespace engine {
class Sprite;
}

namespace Kelu::Tutorial {

class TutorialSettings : public engine::DataAsset {
public:
    static inline const std::string AssetName = "Tutorial setting";

    // Makes the shared overlay, so that its first StartPointer costs nothing.
    void Preload() const;

    const std::string& SortingLayer() const { return sortingLayer; }
    int OrderInLayer() const { return orderInLayer; }
    engine::Vector2 ReferenceResolution() const { return referenceResolution; }
    float PointerScale() const { return pointerScale; }

    float DelayStartTime() const { return delayStartTime; }
    void SetDelayStartTime(float seconds) { delayStartTime = seconds; }
    float NoReactTime() const { return noReactTime; }
    void SetNoReactTime(float seconds) { noReactTime = seconds; }
    float PointerVelocity() const { return pointerVelocity; }
    void SetPointerVelocity(float velocity) { pointerVelocity = velocity; }
    const std::shared_ptr<engine::Sprite>& SpinArrowSprite() const { return spinArrowSprite; }
    void SetSpinArrowSprite(std::shared_ptr<engine::Sprite> sprite) { spinArrowSprite = std::move(sprite); }
    int FocusExpand() const { return focusExpand; }
    void SetFocusExpand(int expand) { focusExpand = expand; }
    float FocusAlpha() const { return focusAlpha; }
    void SetFocusAlpha(float alpha) { focusAlpha = alpha; }
    int PlaneDis() const { return planeDis; }
    void SetPlaneDis(int distance) { planeDis = distance; }

    // Set by the asset's maker.
    std::string sortingLayer;
    int orderInLayer = 0;
    engine::Vector2 referenceResolution{1080, 2160};
    // Idle seconds before the pointer first shows after StartPointer, and before it shows again.
    float delayStartTime = 3;
    float noReactTime = 5;
    float pointerScale = 1;
    // World units per second of every pointer movement.
    float pointerVelocity = 7;
    int planeDis = 0;
    std::shared_ptr<engine::Sprite> spinArrowSprite;
    int focusExpand = 50;
    float focusAlpha = 0.66f;
};

} // namespace Kelu::Tutorial
