#pragma once
// A graphic that shows a sprite (or a plain colour without one), possibly partly filled. With an
// alpha hit-test threshold above 0 a tap passes through the sprite's pixels whose alpha is below it.
#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"

#include <memory>

namespace engine {

enum class ImageType { Simple, Sliced, Tiled, Filled };
enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };

class Image : public Graphic {
public:
    const std::shared_ptr<engine::Sprite>& Sprite() const { return sprite; }
    void SetSprite(std::shared_ptr<engine::Sprite> s);
    ImageType Type() const { return type; }
    void SetType(ImageType t) { type = t; }
    engine::FillMethod FillMethod() const { return fillMethod; }
    void SetFillMethod(engine::FillMethod m) { fillMethod = m; }
    // Clamped to [0, 1].
    float FillAmount() const { return fillAmount; }
    void SetFillAmount(float amount);
    bool FillClockwise() const { return fillClockwise; }
    void SetFillClockwise(bool clockwise) { fillClockwise = clockwise; }
    int FillOrigin() const { return fillOrigin; }
    void SetFillOrigin(int origin) { fillOrigin = origin; }
    bool PreserveAspect() const { return preserveAspect; }
    void SetPreserveAspect(bool preserve) { preserveAspect = preserve; }
    float AlphaHitTestMinimumThreshold() const { return alphaHitTestMinimumThreshold; }
    void SetAlphaHitTestMinimumThreshold(float threshold) { alphaHitTestMinimumThreshold = threshold; }

    // The size a layout gives the image when nothing else says: its sprite's size in canvas units.
    Vector2 PreferredSize() const;
    // The part of the rectangle the sprite is drawn in (all of it unless the aspect is kept).
    engine::Rect DrawnRect() const;
    bool IsRaycastLocationValid(Vector2 localPoint) const override;

private:
    std::shared_ptr<engine::Sprite> sprite;
    ImageType type = ImageType::Simple;
    engine::FillMethod fillMethod = engine::FillMethod::Radial360;
    float fillAmount = 1.0f;
    bool fillClockwise = true;
    int fillOrigin = 0;
    bool preserveAspect = false;
    float alphaHitTestMinimumThreshold = 0;
};

} // namespace engine
