/*
 * Registers a builder that puts the first scene together in code, so the objects are created when
 * the scene is built, not at registration.
 */
#include "game/init/StartupContent.h"

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "game/core/const/SceneConst.h"
#include "game/init/InitAds.h"
#include "platform/PlatformContent.h"
#include "platform/ads/AdsManager.h"

namespace game {

namespace {

void BuildInitScene(engine::Scene&) {
    auto* manager = engine::GameObject::Create("AdsManager")->AddComponent<platform::AdsManager>();
    manager->adUnitIds = engine::Resources::Load<platform::AdUnitIds>(platform::AdUnitIds::AssetName);
    manager->nativeAdConfigPool =
        engine::Resources::Load<platform::AdMobNativeAdConfigPool>(platform::NativeAdConfigPoolName);
    // Comes after the manager and its assets, because InitAds::Awake calls AdsManager::Instance()
    // and initializes it straight away.
    engine::GameObject::Create("InitAds")->AddComponent<InitAds>();
}

} // namespace

void RegisterStartupContent() {
    engine::SceneManager::RegisterScene(SceneConst::InitScene, BuildInitScene);
}

} // namespace game
