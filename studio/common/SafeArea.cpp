#include "studio/common/SafeArea.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Screen.h"

namespace Kelu::Common {

void SafeArea::Awake() {
    Panel = dynamic_cast<engine::RectTransform*>(GetGameObject()->GetTransform());
    if (!Panel) {
        engine::Debug::LogError(engine::Debug::Format(
            "Cannot apply safe area - no RectTransform found on {0}", GetGameObject()->Name()));
        engine::Object::Destroy(GetGameObject());
        return;
    }
    Refresh();
}

void SafeArea::Refresh() {
    const engine::Rect r = GetSafeArea();
    if (r.x != LastSafeArea.x || r.y != LastSafeArea.y || r.width != LastSafeArea.width ||
        r.height != LastSafeArea.height)
        ApplySafeArea(r);
}

engine::Rect SafeArea::GetSafeArea() {
    return engine::Screen::SafeArea();
}

void SafeArea::ApplySafeArea(engine::Rect r) {
    LastSafeArea = r;
    const float w = static_cast<float>(engine::Screen::Width());
    const float h = static_cast<float>(engine::Screen::Height());
    engine::Vector2 anchorMin{r.x / w, r.y / h};
    engine::Vector2 anchorMax{(r.x + r.width) / w, (r.y + r.height) / h};
    if (!applyLeft) anchorMin.x = Panel->AnchorMin().x;
    if (!applyBot) anchorMin.y = Panel->AnchorMin().y;
    if (!applyRight) anchorMax.x = Panel->AnchorMax().x;
    if (!applyTop) anchorMax.y = Panel->AnchorMax().y;
    Panel->SetAnchorMin(anchorMin);
    Panel->SetAnchorMax(anchorMax);
}

} // namespace Kelu::Common
