#pragma once
// For the tests of one piece of the game scene, built by the test itself: the scene "GamePlay" open
// but empty, as the piece's scripts expect to find it, and the content they read.
#include "engine/core/SceneManager.h"
#include "game/CatalogueContent.h"
#include "game/CoinContent.h"
#include "game/core/const/SceneConst.h"
#include "game/core/data/PlayerStateContent.h"
#include "platform/PlatformContent.h"
#include "platform/ads/AdService.h"
#include "support/EngineFixture.h"

#include <memory>

namespace gametest {

// What the coin counter and the item buttons read: the player's state, the real item catalogues,
// the platform's content and the coin's.
inline void RegisterWalletContent() {
    game::RegisterPlayerStateContent();
    game::RegisterCatalogueContent();
    platform::RegisterPlatformContent();
    game::RegisterCoinContent();
}

// Opens "GamePlay" made by no builder, with `ads` as the ad service.
inline void OpenEmptyGamePlay(std::shared_ptr<platform::AdService> ads) {
    engine::SceneManager::RegisterScene(SceneConst::GamePlayScene, [](engine::Scene&) {});
    testsupport::LoadSceneNow(SceneConst::GamePlayScene);
    platform::AdService::Install(std::move(ads));
}

} // namespace gametest
