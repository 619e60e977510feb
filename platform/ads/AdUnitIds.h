#pragma once
// The ad unit ids that do not come from remote configuration: the mediation network's unit per ad
// kind and the direct network's fallback banner ids.
#include "engine/core/Resources.h"

#include <string>

namespace platform {

class AdUnitIds : public engine::DataAsset {
public:
    // The name under which the game's asset lies in the resource folder.
    static constexpr const char* AssetName = "Ad unit ids";

    std::string applovinBanner = "max-banner-dressup";
    std::string applovinAppOpen = "max-app-open-dressup";
    std::string applovinInter = "max-inter-dressup";
    std::string applovinReward = "max-reward-dressup";
    std::string applovinMrec = "max-mrec-dressup";
    std::string admobAdaptiveBannerDefault;
    std::string admobCollapsibleBannerDefault;
};

} // namespace platform
