/*
 * Derives an image's layout size and drawn area from its sprite, and uses that drawn area to test
 * taps against the sprite's alpha.
 */
#include "engine/ui/Image.h"

#include "engine/math/Mathf.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {
// Sprites are authored at this many pixels per canvas unit.
constexpr float ReferencePixelsPerUnit = 100.0f;
} // namespace

void Image::SetSprite(std::shared_ptr<engine::Sprite> s) {
    if (s == sprite) return;
    sprite = std::move(s);
    ContentSizeChanged();
}

void Image::SetFillAmount(float amount) {
    fillAmount = Mathf::Clamp01(amount);
}

Vector2 Image::PreferredSize() const {
    if (!sprite) return {};
    // A sprite with 50 pixels per unit gets a factor of 2, so 64 pixels ask for 128 canvas units.
    return sprite->TextureRect().size() * (ReferencePixelsPerUnit / sprite->PixelsPerUnit());
}

engine::Rect Image::DrawnRect() const {
    engine::Rect r = GetRectTransform()->Rect();
    if (!preserveAspect || !sprite || r.width <= 0 || r.height <= 0) return r;
    Vector2 pivot = GetRectTransform()->Pivot();
    float spriteRatio = sprite->TextureRect().width / sprite->TextureRect().height;
    float rectRatio = r.width / r.height;
    // A relatively wider sprite keeps the full width and loses height: ratio 2 in a 100 by 100
    // rectangle draws 100 by 50. The pivot splits the leftover, 25 on each side at 0.5.
    if (spriteRatio > rectRatio) {
        float h = r.width / spriteRatio;
        return {r.x, r.y + (r.height - h) * pivot.y, r.width, h};
    }
    float w = r.height * spriteRatio;
    return {r.x + (r.width - w) * pivot.x, r.y, w, r.height};
}

bool Image::IsRaycastLocationValid(Vector2 localPoint) const {
    if (alphaHitTestMinimumThreshold <= 0) return true;
    if (alphaHitTestMinimumThreshold > 1) return false;
    if (!sprite) return true;
    engine::Rect drawn = DrawnRect();
    // With the aspect kept, taps on the empty margins miss. The size checks also guard the
    // divisions below.
    if (drawn.width <= 0 || drawn.height <= 0 || !drawn.Contains(localPoint)) return false;
    Vector2 normalized{(localPoint.x - drawn.x) / drawn.width, (localPoint.y - drawn.y) / drawn.height};
    return sprite->ColorAtNormalized(normalized).a >= alphaHitTestMinimumThreshold;
}

} // namespace engine
