#pragma once
// The "BuyMoreCoin" popup: 100 coins for each rewarded ad the player watches, as often as she likes,
// and a close button that closes the popup once.
#include "engine/async/Task.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Button;
class Transform;
} // namespace engine

class GetMoreCoinPopUpController : public engine::Behaviour {
public:
    std::string TypeName() const override { return "GetMoreCoinPopUpController"; }

    // Set by the scene. The glow behind the reward is also where the reward's coins burst from.
    engine::Ref<engine::Button> getCoin;
    engine::Ref<engine::Button> close;
    engine::Ref<engine::Transform> glow;
    bool isClose = false;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void OnGetCoin();
    void OnClose();
    // Outlives the popup, whose own scene it closes before it shows the banner.
    static engine::Task<> CloseSceneAsync();
};
