// Native ad views with their house ad, the engage popup and the countdown close button.
#include "AdsManagerTestSupport.h"

#include "engine/core/Engine.h"
#include "engine/platform/Application.h"
#include "engine/render/Screen.h"
#include "engine/ui/RectTransform.h"
#include "platform/ads/native/CountdownCloseButton.h"
#include "platform/ads/native/NativeAdView.h"
#include "platform/ads/native/NativeAdViewEngage.h"

#include <gtest/gtest.h>

namespace {

using namespace adstest;
using engine::GameObject;
using platform::NativeAdView;

class NativeAdViewTest : public AdsManagerTest {
protected:
    // A layout with a headline, a call to action and five stars, holding a house ad.
    NativeAdView* MakeView(float rating, const std::string& url = "https://example.org/app") {
        auto* root = GameObject::CreateUI("Native");
        auto* layout = GameObject::Create("Layout", root->GetTransform());
        auto* view = root->AddComponent<NativeAdView>();
        // The tests call LoadAd themselves, once the fields below are filled.
        view->loadOnAwake = false;
        view->key = "home";
        view->container = layout;
        view->headlineText =
            GameObject::Create("Headline", layout->GetTransform())->AddComponent<engine::Text>();
        view->rateScoreText =
            GameObject::Create("Score", layout->GetTransform())->AddComponent<engine::Text>();
        view->buttonCta = GameObject::Create("Cta", layout->GetTransform())->AddComponent<engine::Button>();
        view->callToActionText =
            GameObject::Create("CtaText", view->buttonCta->GetTransform())->AddComponent<engine::Text>();
        // Taken by reference, so that the assignment fills the view's own array.
        for (auto& star : view->fiveStartImages)
            star = GameObject::Create("Star", layout->GetTransform())->AddComponent<engine::Image>();
        house = std::make_shared<platform::NativeAdViewSO>();
        house->data.headlineText = "Dress-up friends";
        house->data.callToActionText = "Install";
        house->data.starRating = rating;
        house->url = url;
        // The view and the fixture share this object, so a test can change house->data and see the
        // change after the next LoadAd.
        view->fallbackDataObject = house;
        return view;
    }
    static std::vector<float> StarAlphas(NativeAdView& view) {
        std::vector<float> alphas;
        for (auto& star : view.fiveStartImages)
            alphas.push_back(star->Color().a);
        return alphas;
    }
    std::shared_ptr<platform::NativeAdViewSO> house;
};

TEST_F(NativeAdViewTest, TheHouseAdFillsTheLayoutAndARefillClearsTheStarsAboveTheRating) {
    NativeAdView* view = MakeView(3.5f);
    // The manager has not been initialized in this test, so the layout is filled from the house
    // ad.
    view->LoadAd(0);
    Frames(2);
    EXPECT_EQ(view->headlineText->GetText(), "Dress-up friends");
    EXPECT_EQ(view->rateScoreText->GetText(), "3.5");
    // Each star's alpha is the part of the rating that falls on it, held between 0 and 1: 3.5
    // gives three full stars, a half one and an empty one. The fractions used here are exact in
    // binary, so the floats can be compared directly.
    EXPECT_EQ(StarAlphas(*view), (std::vector<float>{1, 1, 1, 0.5f, 0}));

    house->data.starRating = 1.25f;
    view->LoadAd(0);
    Frames(2);
    // 1.25 leaves one full star and a quarter. The third and fourth stars were lit by the earlier
    // fill and must be set back to 0.
    EXPECT_EQ(StarAlphas(*view), (std::vector<float>{1, 0.25f, 0, 0, 0}));

    // A rating of 0 and one above five stars both hide the score text.
    for (float hidden : {0.0f, 5.5f}) {
        house->data.starRating = hidden;
        view->LoadAd(0);
        Frames(2);
        EXPECT_FALSE(view->rateScoreText->GetGameObject()->ActiveSelf()) << hidden;
    }

    // However often the layout was refilled, one tap opens the page once.
    view->buttonCta->OnClick().Invoke();
    // The layout has been filled four times by now; if each fill added its own click listener,
    // this list would hold four entries.
    EXPECT_EQ(engine::Application::OpenedUrls(), std::vector<std::string>{"https://example.org/app"});
}

TEST_F(NativeAdViewTest, AHouseAdWithoutAddressOpensNothing) {
    NativeAdView* view = MakeView(4, "");
    view->LoadAd(0);
    Frames(2);
    view->buttonCta->OnClick().Invoke();
    EXPECT_TRUE(engine::Application::OpenedUrls().empty());
}

TEST_F(NativeAdViewTest, AViewDestroyedWhileItsLoadWaitsRequestsNothing) {
    // With a fallback id set, a request for the unconfigured key "home" would get a config and log
    // an error on the way. That error is the trace the test looks for.
    manager->nativeAdConfigPool->fallbackId = "fallback";
    NativeAdView* view = MakeView(4);
    view->LoadAd(0);
    Frames(2);
    engine::Object::Destroy(view->GetGameObject());
    // Destroy takes effect at the end of a frame, so this frame removes the view before the
    // networks start.
    Frames();
    manager->Initialize();
    Frames(5);
    EXPECT_EQ(engine::Debug::Count(engine::LogLevel::Error, "Can not find native ad key"), 0);

    // A live view asks once the mediation network is up.
    NativeAdView* live = MakeView(4);
    live->LoadAd(0);
    Frames(3);
    ASSERT_TRUE(live->adsHandler);
    // The key "home" is not in the pool, so the handler's chain is built from the fallback config.
    EXPECT_EQ(live->adsHandler->idChain->GetId(), "fallback");
}

TEST_F(NativeAdViewTest, TheEngagePopupClosesAtOnceWithoutAdsAndSitsAboveTheBannerInCanvasUnits) {
    auto* popup = GameObject::CreateUI("Engage")->AddComponent<platform::NativeAdViewEngage>();
    int closed = 0;
    // No ad is loaded and minLoad still has its default, so Show calls the close callback before
    // it returns.
    popup->Show([&] { ++closed; });
    EXPECT_EQ(closed, 1);

    auto* scalerObject = GameObject::Create("Scaler");
    auto* scaler = scalerObject->AddComponent<engine::CanvasScaler>();
    scaler->SetReferenceResolution({540, 960});
    // The expected values fit a screen of 1080 by 1920 pixels: 1080 / 540 = 2.
    EXPECT_FLOAT_EQ(platform::NativeAdViewEngage::CalculateScreenToCanvasScale(*scaler), 2);
    scaler->SetReferenceResolution({1080, 960});
    scaler->SetMatchWidthOrHeight(0.5f);
    // The width ratio is now 1 and the height ratio 2. A match of 0.5 blends them as powers, 1^0.5
    // * 2^0.5, which is the square root of 2 and not the average of 1.5.
    EXPECT_NEAR(platform::NativeAdViewEngage::CalculateScreenToCanvasScale(*scaler), std::sqrt(2.0f), 1e-5);

    // The match of 0.5 stays set, but with this reference both ratios are 2, so the scale is 2
    // whatever the match is.
    scaler->SetReferenceResolution({540, 960});
    popup->canvasScaler = scaler;
    popup->rectTransform = engine::RectTransform::Ensure(*popup->GetGameObject());
    // Asking for no loaded ads keeps the popup open, so that its position can be checked.
    popup->minLoad = 0;
    popup->Show([&] { ++closed; });
    const float banner = AdsManager::GetAdaptiveBannerHeightInPixels();
    ASSERT_GT(banner, 0);
    // The banner height is in screen pixels, so it is divided by the scale of 2 to get canvas
    // units; the popup then sits 10 units above it.
    EXPECT_FLOAT_EQ(popup->rectTransform->AnchoredPosition().y, 10 + banner / 2);
    EXPECT_EQ(closed, 1);
    popup->Close();
    EXPECT_EQ(closed, 2);
}

TEST_F(NativeAdViewTest, TheCountdownButtonBecomesClosableWhenItsTimeIsUp) {
    auto* object = GameObject::CreateUI("Close");
    auto* countdown = object->AddComponent<platform::CountdownCloseButton>();
    countdown->button = object->AddComponent<engine::Button>();
    countdown->textTime = GameObject::Create("Time", object->GetTransform())->AddComponent<engine::Text>();
    countdown->closeIconObject = GameObject::Create("Icon", object->GetTransform());
    countdown->duration = 2.5f;
    // Called after the fields are set, since it writes the text and disables the button.
    countdown->ResetStatus();
    EXPECT_EQ(countdown->textTime->GetText(), "2");
    EXPECT_FALSE(countdown->button->Interactable());
    engine::Engine::StepSeconds(1);
    // About 1.5 s are left, and 2.5 s and 1.5 s both read as 2. That fits rounding halves to the
    // even number; cutting off the fraction would give 1 here.
    EXPECT_EQ(countdown->textTime->GetText(), "2");
    // 2.6 s have passed in all, just over the duration of 2.5 s.
    engine::Engine::StepSeconds(1.6);
    EXPECT_TRUE(countdown->button->Interactable());
    EXPECT_TRUE(countdown->closeIconObject->ActiveSelf());
}

} // namespace
