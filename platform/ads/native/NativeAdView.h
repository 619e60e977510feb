#pragma once
// A native ad layout: filled from its request handler's ad, or from its house ad while there is
// none (always, here, since no native request reaches a network). Its load routine runs on the ads
// manager, so it goes on while the view is switched off, and stops once the view is gone.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "platform/ads/native/NativeAdData.h"
#include "platform/ads/native/NativeAdsHandler.h"

#include <array>
#include <memory>
#include <string>

namespace platform {

class NativeAdView : public engine::Behaviour {
public:
    std::string key;
    std::string placement;
    bool loadOnAwake = true;
    bool disposeAdOnDestroyed = true;
    float loadDelayTime = 0;
    engine::Ref<engine::GameObject> container;
    engine::Ref<engine::RawImage> iconImage, adChoicesLogoImage;
    engine::Ref<engine::Text> headlineText, advertiserText, bodyText, callToActionText, storeText, priceText,
        rateScoreText;
    std::array<engine::Ref<engine::Image>, 5> fiveStartImages;
    engine::Ref<engine::GameObject> adAttribution;
    engine::Ref<engine::Button> buttonCta;
    std::shared_ptr<NativeAdViewSO> fallbackDataObject;

    void LoadAd(float delayed);
    bool IsAdLoaded() const { return adsHandler && adsHandler->IsLoaded(); }
    bool IsAdImpression() const { return adsHandler && adsHandler->ImpressionRecorded(); }

    static void Setup(NativeAdView& view, NativeAdsHandler& handler);
    // The handler has an ad: show the layout and fill it once it is on screen.
    void OnAdLoaded();
    void AddHouseAdListener();
    static void SetupData(NativeAdView& view, const NativeAdData& data);

    std::shared_ptr<NativeAdsHandler> adsHandler;
    bool isAdAssetsAvailable = false;
    bool isColliderUpdated = false;
    bool getPreloadedAd = true;
    bool loadDelayApplied = true;
    // Seconds of real time that the handler's impression has been recorded for.
    float time = 0;

protected:
    void Awake() override;
    void OnDestroy() override;
    void Update() override;

private:
    void OpenHouseAdUrl();

    engine::RoutineHandle loadRoutine;
    bool ctaListenerAdded = false;
};

} // namespace platform
