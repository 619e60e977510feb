#pragma once
// The daily reward popup: a row of cells claimed in order, the first claim of a day free and every
// further one for a rewarded ad.
#include "engine/async/Task.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/controllers/ItemRewardBase.h"

#include <string>
#include <vector>

namespace engine {
class Button;
}

class DailyRewardController : public engine::Behaviour {
public:
    std::string TypeName() const override { return "DailyRewardController"; }

    // Set by the scene: the cells in order.
    std::vector<engine::Ref<ItemRewardBase>> itemRewardBases;
    engine::Ref<engine::Button> close;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void Redraw();
    void OnClose();
    engine::Task<> CloseAsync();

    bool isClosing = false;
};
