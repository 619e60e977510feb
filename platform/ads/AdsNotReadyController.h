#pragma once
// The "ads not ready" popup: spins its loader three times and closes its own scene when done.
#include "engine/core/Component.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"

namespace platform {

class AdsNotReadyController : public engine::Behaviour {
public:
    // The loader graphic that spins; set by the scene.
    engine::Ref<engine::Transform> loading;

protected:
    void Start() override;

private:
    engine::Tween rotate;
};

} // namespace platform
