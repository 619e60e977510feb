#pragma once
// Base of every loading animation: it covers the screen before a scene load, follows the load's progress
// and uncovers the screen once the new scene is there.
#include "engine/core/Component.h"

#include <functional>
#include <string>

namespace Kelu::Common {

class AnimLoadSceneBase : public engine::Behaviour {
public:
    // Covers the screen, then calls onComplete; this base calls it at once.
    virtual void BeforeLoad(const std::string& sceneName, std::function<void()> onComplete);
    // The load has started.
    virtual void StartLoad(const std::string& sceneName) = 0;
    // The load's progress this frame, 0 to 1.
    virtual void UpdateLoad(float progress);
    // Uncovers the screen, then calls onComplete when given.
    virtual void EndLoad(const std::string& sceneName, std::function<void()> onComplete = nullptr) = 0;

    // Hidden until a load uses it.
    void SetupDefault();
};

} // namespace Kelu::Common
