#pragma once
// The countdown's demo: start a ten-second countdown, pause and go on, or stop it.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "studio/common/Timer.h"

#include <memory>

namespace Kelu {

class CountdownDemo : public engine::Behaviour {
public:
    std::string TypeName() const override { return "CountdownDemo"; }

    // Set by the scene.
    engine::Ref<engine::Text> timeText;
    engine::Ref<engine::Text> stateText;
    engine::Ref<engine::Button> startButton;
    engine::Ref<engine::Button> pauseButton;
    engine::Ref<engine::Button> stopButton;

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void OnStartClicked();
    void OnPauseClicked();
    void OnStopClicked();
    void ShowState(const char* state);

    std::unique_ptr<Common::Timer> timer;
};

} // namespace Kelu
