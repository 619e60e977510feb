#pragma once
// The platform kit's sample of how a game wires the ads manager, analytics and remote configuration
// together, with one operation per ad kind for test buttons. The game's own start-up is InitAds.
#include "engine/core/Component.h"
#include "game/core/data/UserData.h"

namespace platform {

class ExampleGameStarter : public engine::Behaviour {
public:
    void ShowInterAds();
    void ShowRewardAds();
    void ShowCollapsibleBannerAds();
    void ShowBanner();
    void HideBanner();

protected:
    void Awake() override;

private:
    void OnAnalyticsReady();
    void OnRemoteConfigFetched(bool result);
};

// A stub of the kit's user data; nothing reads or writes it.
class ExampleUserData {
public:
    static inline ::UserData* current = nullptr;
    static inline int sessionCount = 0;
    static inline bool rated = false;

    static bool Load(bool /*forceReload*/) { return true; }
    static void Save() {}
};

} // namespace platform
