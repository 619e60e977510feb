#include "platform/PlatformContent.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "game/core/const/SceneConst.h"
#include "platform/ads/AdsNotReadyController.h"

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
}

} // namespace platform
