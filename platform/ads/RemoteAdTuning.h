#pragma once
// What a start-up does with the fetched remote values: copies the ad tuning into the ads manager
// and, once the direct network is ready, sets up its banners, id chains and native configuration.
#include "platform/ads/AdsManager.h"

namespace platform {

struct RemoteAdTuning {
    // A start delay at or above this also locks app-open ads for as long.
    float appOpenLockFrom = 10000;
    // Log which banner kind is used.
    bool logBannerKind = true;

    // Ends by asking for the direct network's set-up once that network is ready.
    void Apply(AdsManager& ads) const;
    void SetUpDirectNetwork(AdsManager& ads) const;
};

} // namespace platform
