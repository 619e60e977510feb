/*
 * Drives a Timer from three buttons and mirrors it in two labels. The timer reports back through
 * callbacks that capture this component, so OnDestroy drops it. The click handlers use the timer
 * without a null check, so Awake has to create it before a click arrives.
 */
#include "studio/demo/CountdownDemo.h"

#include "studio/common/Master.h"

namespace Kelu {

void CountdownDemo::Awake() {
    timer = std::make_unique<Common::Timer>(this);
    timer->OnStart = [this] { ShowState("Running"); };
    timer->OnTimeChange = [this](int seconds) {
        if (timeText) timeText->SetText(Common::Master::ConvertSecond(seconds));
    };
    timer->OnDone = [this] { ShowState("Done"); };
}

void CountdownDemo::Start() {
    if (timeText) timeText->SetText(Common::Master::ConvertSecond(0));
    ShowState("Stopped");
    if (startButton)
        startButton->OnClick().AddListener(
            engine::Delegate<void()>::Bind<&CountdownDemo::OnStartClicked>(this));
    if (pauseButton)
        pauseButton->OnClick().AddListener(
            engine::Delegate<void()>::Bind<&CountdownDemo::OnPauseClicked>(this));
    if (stopButton)
        stopButton->OnClick().AddListener(
            engine::Delegate<void()>::Bind<&CountdownDemo::OnStopClicked>(this));
}

void CountdownDemo::OnDestroy() {
    timer.reset();
}

void CountdownDemo::OnStartClicked() {
    timer->Start(10, false);
}

void CountdownDemo::OnPauseClicked() {
    // Without a running countdown the pause flag keeps its value, so a click cannot show "Paused"
    // for nothing.
    if (!timer->IsRunning) return;
    timer->PauseClock = !timer->PauseClock;
    ShowState(timer->PauseClock ? "Paused" : "Running");
}

void CountdownDemo::OnStopClicked() {
    timer->Stop(true);
    if (timeText) timeText->SetText(Common::Master::ConvertSecond(0));
}

void CountdownDemo::ShowState(const char* state) {
    if (stateText) stateText->SetText(state);
}

} // namespace Kelu
