#include "game/controllers/DailyRewardController.h"

#include "engine/ui/Button.h"
#include "game/core/const/SceneConst.h"
#include "game/core/events/EventManager.h"
#include "game/core/wrappers/SceneProvider.h"
#include "platform/ads/AdsController.h"

namespace {
using Self = DailyRewardController;
using Action = EventManager::Action;
} // namespace

void DailyRewardController::Start() {
    EventManager::RegisterEvent(GameEvents::UpdateReward, Action::Bind<&Self::Redraw>(this));
    if (close) close->OnClick().AddListener(engine::UiEvent<>::Callback::Bind<&Self::OnClose>(this));
    for (size_t i = 0; i < itemRewardBases.size(); ++i)
        if (itemRewardBases[i]) itemRewardBases[i]->Init(static_cast<int32_t>(i));
}

void DailyRewardController::OnDestroy() {
    EventManager::UnRegisterEvent(GameEvents::UpdateReward, Action::Bind<&Self::Redraw>(this));
}

void DailyRewardController::Redraw() {
    for (const auto& cell : itemRewardBases)
        if (cell) cell->Draw();
}

void DailyRewardController::OnClose() {
    // A second tap while the popup goes away closes nothing more.
    if (isClosing) return;
    isClosing = true;
    CloseAsync().Forget();
}

engine::Task<> DailyRewardController::CloseAsync() {
    // The popup goes with its scene; what follows touches nothing of it and runs on without it.
    co_await engine::BindTo{nullptr};
    co_await Kelu::Common::SceneManagement::SceneProvider::Close(SceneConst::DailyRewardScene);
    platform::AdsController::Instance()->ShowCollabsible("close_daily_reward");
}
