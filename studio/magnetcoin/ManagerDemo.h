#pragma once
// A scene sample for trying the coin-fly effect: every press of the space key plays it once.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

class MagnetCoinControl;

namespace Tolm::MagnetCoin {

class ManagerDemo : public engine::Behaviour {
public:
    std::string TypeName() const override { return "ManagerDemo"; }

    // Set by the scene.
    engine::Ref<MagnetCoinControl> magnetCoinControl;

protected:
    void Update() override;
};

} // namespace Tolm::MagnetCoin
