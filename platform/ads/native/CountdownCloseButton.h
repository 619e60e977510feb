#pragma once
// A close button that shows a countdown of game time first and becomes closable at its end.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace platform {

class CountdownCloseButton : public engine::Behaviour {
public:
    engine::Ref<engine::Text> textTime;
    engine::Ref<engine::GameObject> closeIconObject;
    engine::Ref<engine::Button> button;
    float duration = 0;
    float time = 0;
    int textTimePrevValue = -1;

    void ResetStatus();
    void ToClosableStatus();

protected:
    void Update() override;
};

} // namespace platform
