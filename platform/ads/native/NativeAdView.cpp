/*
 * Fills a native ad layout and reloads it. LoadAd starts a routine on the ads manager that shows
 * the house ad while no assets are available, waits for the mediation, then requests a handler and
 * stores it in adsHandler. When that handler reports a load, OnAdLoaded marks the assets available
 * and Setup follows once the container is active. Update starts the cycle again when the
 * impression has lasted longer than the refresh interval. The routines may outlive the view, so
 * they hold a Ref and test it after waiting.
 */
#include "platform/ads/native/NativeAdView.h"

#include "engine/core/Log.h"
#include "engine/core/NumberText.h"
#include "engine/core/Time.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/platform/Application.h"
#include "engine/ui/RectTransform.h"
#include "platform/ads/AdsManager.h"

#include <cmath>

namespace platform {

namespace {

// The load routine, hosted on the ads manager: it checks its view after every wait.
engine::Routine LoadRoutine(engine::Ref<NativeAdView> view, float delayed);

template <typename T> void ShowIf(const engine::Ref<T>& element, bool shown) {
    if (T* e = element.get()) e->GetGameObject()->SetActive(shown);
}

// A text the ad lacks hides its label and does not clear it, so the old text is still in there.
void SetLabel(const engine::Ref<engine::Text>& label, const std::optional<std::string>& text) {
    if (!label) return;
    if (text) label->SetText(*text);
    ShowIf(label, text.has_value());
}

void SetPicture(const engine::Ref<engine::RawImage>& image, const std::shared_ptr<engine::Texture>& texture) {
    if (!image) return;
    if (texture) image->SetTexture(texture);
    ShowIf(image, texture != nullptr);
}

engine::Routine LoadRoutine(engine::Ref<NativeAdView> view, float delayed) {
    co_await engine::WaitForSecondsRealtime{delayed};
    NativeAdView* v = view.get();
    if (!v) co_return;
    // Without a house ad the container is hidden until assets are available; reloading a view that
    // already has them leaves its layout on.
    if (v->fallbackDataObject && !v->isAdAssetsAvailable) {
        NativeAdView::SetupData(*v, v->fallbackDataObject->data);
        v->AddHouseAdListener();
    } else if (v->container) {
        v->container->SetActive(v->isAdAssetsAvailable);
    }
    co_await engine::WaitForNextFrame{};
    // A destroyed view also ends the wait; otherwise the routine would stay here until the
    // mediation is ready.
    auto mediationReady = [view] { return !view.alive() || AdsManager::Instance()->isApplovinInitialized; };
    co_await engine::WaitUntil(mediationReady);
    if (!view.alive()) co_return;
    // Spent once per view: it staggers the first requests, and later reloads go without it.
    if (view->loadDelayApplied && view->loadDelayTime > 0) {
        view->loadDelayApplied = false;
        co_await engine::WaitForSecondsRealtime{view->loadDelayTime};
        if (!view.alive()) co_return;
    }
    v = view.get();
    AdsManager* manager = AdsManager::Instance();
    std::shared_ptr<NativeAdsHandler> handler;
    // Only the first run to get here asks for a preloaded ad. If that gives no loaded handler, an
    // ordinary request follows.
    if (v->getPreloadedAd) {
        v->getPreloadedAd = false;
        handler = manager->RequestPreloadedNativeAd(v->key, v->placement);
        if (handler && handler->IsLoaded()) {
            // The preloaded ad is the view's ad from now on.
            v->adsHandler = handler;
            v->OnAdLoaded();
            co_return;
        }
    }
    handler = manager->RequestNativeAd(v->key, v->placement);
    // Captures a Ref, not the raw view, because the handler is shared and may outlive it.
    handler->OnLoadSucceeded = [view] {
        if (NativeAdView* live = view.get()) live->OnAdLoaded();
    };
    v->adsHandler = handler;
}

engine::Routine SetupWhenShown(engine::Ref<NativeAdView> view) {
    if (!view || !view->container) co_return;
    // The test is also true when the view or container is gone, so the wait cannot hang on a
    // layout that will never show.
    auto shown = [view] { return !view.alive() || !view->container || view->container->ActiveInHierarchy(); };
    co_await engine::WaitUntil(shown);
    if (view && view->adsHandler) NativeAdView::Setup(*view, *view->adsHandler);
}

} // namespace

void NativeAdView::Awake() {
    if (loadOnAwake) LoadAd(0);
}

void NativeAdView::OnDestroy() {
    if (disposeAdOnDestroyed && adsHandler) adsHandler->Dispose();
    if (AdsManager* manager = engine::FindObjectOfType<AdsManager>(true)) manager->StopRoutine(loadRoutine);
}

void NativeAdView::LoadAd(float delayed) {
    AdsManager* manager = AdsManager::Instance();
    // Stops the earlier run first, so that one still waiting cannot add a second request to the
    // new one.
    manager->StopRoutine(loadRoutine);
    loadRoutine = manager->StartRoutine(LoadRoutine(this, delayed));
}

void NativeAdView::OnAdLoaded() {
    isAdAssetsAvailable = true;
    if (container) container->SetActive(true);
    AdsManager::Instance()->StartRoutine(SetupWhenShown(this));
}

void NativeAdView::AddHouseAdListener() {
    // Once per view: every refill would otherwise add another listener, and one tap open the page
    // once per refill.
    if (!buttonCta || ctaListenerAdded) return;
    ctaListenerAdded = true;
    buttonCta->OnClick().AddListener(engine::Delegate<void()>::Bind<&NativeAdView::OpenHouseAdUrl>(this));
}

void NativeAdView::OpenHouseAdUrl() {
    if (fallbackDataObject && !fallbackDataObject->url.empty())
        engine::Application::OpenURL(fallbackDataObject->url);
}

void NativeAdView::Update() {
    // Intervals of 10 seconds or less, the default 0 included, switch the automatic reload off.
    if (!adsHandler || adsHandler->refreshInterval <= 10) return;
    // Only time with a recorded impression counts: at an interval of 30, the reload comes after
    // just over 30 such seconds.
    if (adsHandler->ImpressionRecorded()) time += engine::Time::UnscaledDeltaTime();
    if (time > adsHandler->refreshInterval) {
        engine::Debug::LogWarning("reload ad " + key);
        LoadAd(0);
        time = 0;
    }
}

void NativeAdView::Setup(NativeAdView& view, NativeAdsHandler&) {
    if (!view.isColliderUpdated) {
        view.isColliderUpdated = true;
        auto fit = [](engine::Component* element) {
            if (!element) return;
            auto* rect = element->GetGameObject()->GetComponent<engine::RectTransform>();
            auto* box = element->GetGameObject()->GetComponent<engine::BoxCollider2D>();
            if (!rect || !box) return;
            engine::Rect r = rect->Rect();
            engine::Vector2 pivot = rect->Pivot();
            box->SetSize({r.width, r.height});
            // Moves the box to the middle of the rect: an element 200 wide with pivot x 0 gets 0.5
            // * 200 = 100, and one with a centred pivot gets 0.
            box->SetOffset({(0.5f - pivot.x) * r.width, (0.5f - pivot.y) * r.height});
        };
        for (engine::Component* element : std::initializer_list<engine::Component*>{
                 view.iconImage.get(), view.adChoicesLogoImage.get(), view.headlineText.get(),
                 view.advertiserText.get(), view.bodyText.get(), view.callToActionText.get(),
                 view.storeText.get(), view.priceText.get()})
            fit(element);
    }
    if (view.buttonCta) view.buttonCta->SetEnabled(false);
}

void NativeAdView::SetupData(NativeAdView& view, const NativeAdData& data) {
    SetPicture(view.iconImage, data.iconTexture);
    SetPicture(view.adChoicesLogoImage, data.adchoicesLogoTexture);
    SetLabel(view.headlineText, data.headlineText);
    SetLabel(view.advertiserText, data.advertiserText);
    SetLabel(view.bodyText, data.bodyText);
    SetLabel(view.storeText, data.storeText);
    SetLabel(view.priceText, data.priceText);
    if (view.callToActionText) {
        if (data.callToActionText) view.callToActionText->SetText(*data.callToActionText);
        ShowIf(view.callToActionText, data.callToActionText.has_value());
    }
    if (view.buttonCta && !data.callToActionText) view.buttonCta->GetGameObject()->SetActive(false);

    const float rating = data.starRating;
    // A rating of 0 or less, above 5 or NaN counts as none and hides the score text.
    if (rating > 0 && rating <= 5) {
        if (view.rateScoreText) {
            view.rateScoreText->SetText(engine::NumberText::Fixed(rating, 1));
            ShowIf(view.rateScoreText, true);
        }
        const int whole = static_cast<int>(std::floor(rating));
        for (int i = 0; i < 5; ++i) {
            engine::Image* star = view.fiveStartImages[static_cast<size_t>(i)].get();
            if (!star) continue;
            // A rating of 3.7 makes stars 0 to 2 opaque, gives star 3 an alpha of 0.7 and star 4
            // one of 0. At 5 all are opaque and the partial case is not reached.
            float alpha = i < whole ? 1.0f : i == whole ? rating - static_cast<float>(whole) : 0.0f;
            star->SetColor({1, 1, 1, alpha});
        }
    } else {
        ShowIf(view.rateScoreText, false);
    }
}

} // namespace platform
