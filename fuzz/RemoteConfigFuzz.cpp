// Feeds arbitrary bytes to the remote configuration as the server's answer: the store must take over
// what converts, keep the rest, copy everything into the preferences and report, without crashing.
#include "engine/core/Engine.h"
#include "engine/platform/Application.h"
#include "engine/sdk/remoteconfig/LocalRemoteConfig.h"
#include "fuzz/FuzzSupport.h"
#include "platform/analytics/RemoteConfigManager.h"

#include <cmath>

using platform::RemoteConfigManager;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::Engine::Reset();
    fuzz::QuietLog();
    engine::Application::SetPersistentDataPath(fuzz::Folder());
    const std::string server = fuzz::Folder() + "/server.json";
    // The input has to be on disk and named as the server's file before Initialize starts the
    // fetch.
    fuzz::Put(server, data, size);
    engine::sdk::LocalRemoteConfig::Instance().SetServerFile(server);

    bool reported = false;
    RemoteConfigManager* store = RemoteConfigManager::Instance();
    // Set before Initialize, so that a completion reported during that call is seen too. The
    // flag's value is ignored: a failed fetch also counts as reported.
    store->OnFetchCompleted = [&reported](bool) { reported = true; };
    store->Initialize();
    // Leaves the fetch up to five frames and stops at the first report.
    for (int frame = 0; frame < 5 && !reported; ++frame)
        engine::Engine::Step(1.0f / 60.0f);
    if (!reported) fuzz::Fail("the fetch of a server file never reported");
    // The finite test is needed beside the sign test, since neither NaN nor positive infinity is
    // below zero.
    for (const float seconds : {float(RemoteConfigManager::interstitialAd_Interval),
                                float(RemoteConfigManager::collapsibleBannerShowDuration),
                                float(RemoteConfigManager::admobChainReloadDelayed)})
        if (!std::isfinite(seconds) || seconds < 0) fuzz::Fail("a time was taken over that is no time");
    const float chance = RemoteConfigManager::isClickItemOnRewardAdsValue;
    // Written as a negated range so that NaN, which fails both comparisons, is caught as well.
    if (!(chance >= 0 && chance <= 1)) fuzz::Fail("a chance was taken over that is no chance");
    return 0;
}
