#pragma once
// The start-up component of the first scene: counts the launch, brings up the ads manager and
// analytics, warms the item catalogues, waits for the remote configuration, gives the player one
// chance at an app-open ad and switches to the game scene.
#include "engine/async/Routine.h"
#include "engine/core/Component.h"
#include "engine/core/SceneManager.h"

#include <memory>

namespace game {

class InitAds : public engine::Behaviour {
public:
    // The start-up's bounded waits, seconds of real time: for analytics and the fetch to report,
    // and for the mediation network to start. Tests shorten them.
    static inline float fetchTimeoutSeconds = 10;
    static inline float mediationTimeoutSeconds = 10;
    // Game time before the app-open tries begin.
    static inline float appOpenStartDelay = 4;

    std::shared_ptr<engine::AsyncOperation> preloadOp;

    // Called once the tuning values are applied.
    void StartAppOpenRoutine();

protected:
    void Awake() override;

private:
    engine::Routine FetchTimeout();
    engine::Routine AppOpenRoutine();
    engine::Routine LoadScene();

    bool appOpenStarted = false;
    bool sceneLoadStarted = false;
};

} // namespace game
