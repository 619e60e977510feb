#include "platform/PlatformContent.h"

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "game/core/const/SceneConst.h"
#include "platform/ads/AdUnitIds.h"
#include "platform/ads/AdsNotReadyController.h"
#include "platform/ads/native/AdMobNativeAdConfigPool.h"

namespace platform {

namespace {

void BuildAdsNotReady(engine::Scene&) {
    engine::GameObject* popup = engine::GameObject::Create("AdsNotReady");
    engine::GameObject* loader = engine::GameObject::Create("Loading", popup->GetTransform());
    engine::GameObject::Create("Message", popup->GetTransform());
    popup->AddComponent<AdsNotReadyController>()->loading = loader->GetTransform();
}

void BuildCheckInternet(engine::Scene&) {
    engine::GameObject* popup = engine::GameObject::Create("CheckInternet");
    engine::GameObject::Create("Message", popup->GetTransform());
}

} // namespace

void RegisterPlatformContent() {
    engine::SceneManager::RegisterScene(SceneConst::AdsNotReadyScene, BuildAdsNotReady);
    engine::SceneManager::RegisterScene(SceneConst::CheckInternet, BuildCheckInternet);
    engine::Resources::Register(AdUnitIds::AssetName, [] {
        auto ids = std::make_shared<AdUnitIds>();
        ids->admobAdaptiveBannerDefault = "admob-adaptive-dressup";
        ids->admobCollapsibleBannerDefault = "admob-collapsible-dressup";
        return ids;
    });
    engine::Resources::Register(NativeAdConfigPoolName, [] {
        auto pool = std::make_shared<AdMobNativeAdConfigPool>();
        pool->fallbackId = "native-fallback-dressup";
        return pool;
    });
}

} // namespace platform
