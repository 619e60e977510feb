#pragma once
// A bare first-scene component: switches to the game scene after a fixed wait and starts no service.
#include "engine/async/Routine.h"
#include "engine/core/Component.h"
#include "engine/core/SceneManager.h"

#include <memory>

namespace game {

class InitSceneLoader : public engine::Behaviour {
public:
    // Game time between the preload and the activation.
    static inline float waitSeconds = 10;

    std::shared_ptr<engine::AsyncOperation> preloadOp;

protected:
    void Start() override;

private:
    engine::Routine LoadScene();
};

// The switch both start-up components end with: preload "GamePlay" additively, activate it, wait
// until it is loaded, make it active and close "InitScene". `wait` runs between preload and
// activation.
engine::Routine SwitchToGamePlay(std::shared_ptr<engine::AsyncOperation>& preloadOp, float waitSeconds);

} // namespace game
