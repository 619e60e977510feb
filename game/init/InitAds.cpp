/*
 * Runs the launch from the first frame to the game scene. Awake sets the services going and a
 * timeout beside them; the configuration handler and the timeout both lead to StartAppOpenRoutine,
 * where a flag lets the first caller through. AppOpenRoutine then waits for mediation, tries the
 * ad and, on each of its exits, starts LoadScene.
 */
#include "game/init/InitAds.h"

#include "engine/async/Task.h"
#include "engine/core/Time.h"
#include "game/core/data/DataManager.h"
#include "game/core/items/ItemCategory.h"
#include "game/core/items/ItemDataBase.h"
#include "game/core/wrappers/AssetProvider.h"
#include "game/init/InitSceneLoader.h"
#include "game/init/StartupSession.h"
#include "platform/ads/AdsManager.h"
#include "platform/analytics/AnalyticsManager.h"

namespace game {

using platform::AdsManager;

namespace {

// The catalogues stay cached for the whole run; nobody waits for them.
engine::Task<> WarmItemCatalogues() {
    for (int32_t i = 0; i < ItemCategoryCount; ++i)
        co_await Kelu::Common::AssetManagement::AssetProvider::LoadItemByCategoryAsync(
            ItemCategoryName(static_cast<ItemCategory>(i)));
}

int SessionCount() {
    return Kelu::BinaryData::DataManager::Instance().LocalData().SessionCount();
}

} // namespace

void InitAds::Awake() {
    auto& local = Kelu::BinaryData::DataManager::Instance().LocalData();
    // Raised before AppOpenRoutine reads it: a stored 1 becomes 2 and this launch tries an ad,
    // while a stored 0 becomes 1 and does not.
    local.SetSessionCount(local.SessionCount() + 1);

    AdsManager* ads = AdsManager::Instance();
    ads->Initialize();
    ads->SetAdsEnabled(true);
    ads->UseBottomBanner();
    ads->UsePortraitBanner();
    ads->SetBannerVisibility(true);

    StartupSession::ForwardAdNotifications();
    // The owner and the ready listener are set before analytics initializes, so a report raised
    // inside Initialize still finds them.
    StartupSession::Begin(this);
    platform::AnalyticsManager::Instance()->Initialize();
    WarmItemCatalogues().Forget();
    StartRoutine(FetchTimeout());
}

engine::Routine InitAds::FetchTimeout() {
    co_await engine::WaitForSecondsRealtime{fetchTimeoutSeconds};
    // Analytics or the fetch never answered: go on with the built-in defaults. A launch whose tuning
    // was applied before this start-up component came (the first scene loaded again) goes on too.
    StartupSession::OnRemoteConfigFetched(false);
    StartAppOpenRoutine();
}

void InitAds::StartAppOpenRoutine() {
    if (appOpenStarted) return;
    appOpenStarted = true;
    StartRoutine(AppOpenRoutine());
}

engine::Routine InitAds::AppOpenRoutine() {
    co_await engine::WaitForSeconds{appOpenStartDelay};
    // The deadline counts from the end of the delay above, not from Awake.
    const double giveUpAt = engine::Time::RealSeconds() + mediationTimeoutSeconds;
    co_await engine::WaitUntil([giveUpAt] {
        return AdsManager::Instance()->isApplovinInitialized || engine::Time::RealSeconds() >= giveUpAt;
    });
    if (!AdsManager::Instance()->isApplovinInitialized) {
        StartRoutine(LoadScene());
        co_return;
    }
    if (SessionCount() >= 2) {
        if (AdsManager::Instance()->ShowAppOpenAds()) {
            StartRoutine(LoadScene());
            co_return;
        }
        // Sixteen waits of 0.25 use up the 4 seconds, and the last one breaks out before trying,
        // so at most 15 tries follow the first.
        float biasAppOpenAdsDuration = 4;
        while (true) {
            co_await engine::WaitForSecondsRealtime{0.25f};
            biasAppOpenAdsDuration -= 0.25f;
            if (biasAppOpenAdsDuration <= 0) break;
            if (AdsManager::Instance()->ShowAppOpenAds()) break;
        }
    } else {
        co_await engine::WaitForSeconds{0.5f};
    }
    StartRoutine(LoadScene());
}

engine::Routine InitAds::LoadScene() {
    // A second switch would preload the game scene again.
    if (sceneLoadStarted) co_return;
    sceneLoadStarted = true;
    engine::Routine change = SwitchToGamePlay(preloadOp, 0);
    co_await std::move(change);
}

} // namespace game
