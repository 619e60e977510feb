#pragma once
// Moves the anchors of its rectangle onto the screen's safe area, side by side as the flags say.
// It is applied once, when the component is created; later screen changes are not followed.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Rect.h"
#include "engine/ui/RectTransform.h"

namespace Kelu::Common {

class SafeArea : public engine::Behaviour {
public:
    std::string TypeName() const override { return "SafeArea"; }

    engine::Ref<engine::RectTransform> Panel;
    engine::Rect LastSafeArea{0, 0, 0, 0};
    bool applyTop = true;
    bool applyBot = true;
    bool applyRight = true;
    bool applyLeft = true;

protected:
    void Awake() override;

private:
    void Refresh();
    static engine::Rect GetSafeArea();
    void ApplySafeArea(engine::Rect r);
};

} // namespace Kelu::Common
