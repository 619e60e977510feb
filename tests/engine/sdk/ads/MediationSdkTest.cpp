/*
 * Checks the scripted mediation SDK: its load, display, reward and revenue notifications, its
 * banners, and how a shown ad pauses the app and cancels touches. State is kept per ad kind and
 * unit id, so the same id under two kinds means two separate ads. A test scripts a result, calls
 * the SDK, runs frames to have the notifications delivered, and compares the strings its listeners
 * appended to one shared log. A full-screen ad must be loaded before Show, and each show needs a
 * fresh load.
 */
#include "engine/async/MainThread.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "engine/sdk/ads/ScriptedMediationSdk.h"
#include "support/EngineFixture.h"

#include <string>
#include <vector>

using namespace engine;
using namespace engine::sdk;

namespace {
constexpr const char* Inter = "med-inter";
constexpr const char* Reward = "med-reward";
} // namespace

class MediationSdkTest : public testsupport::EngineTest {
protected:
    ScriptedMediationSdk& sdk = ScriptedMediationSdk::Instance();
    // One list for all the kinds listened to, so comparing it checks the order across events as
    // well as their content.
    std::vector<std::string> heard;

    // Hears every notification of a kind, as "event:unit[:detail]".
    void Listen(MediationAdKind kind) {
        // Bound by reference so that the handlers are added to the SDK's own event set; on a copy
        // they would never be called.
        auto& e = sdk.Events(kind);
        // Adds an entry to the log when called off the main thread, so an exact comparison of the
        // list fails without a separate check.
        auto mainThread = [this] {
            if (!MainThread::IsMainThread()) heard.push_back("off the main thread!");
        };
        // mainThread is a local of Listen and is gone when the event fires, so the handler keeps a
        // copy of it. The info pointer may be null and is tested before use.
        e.OnLoaded += [=, this](const std::string& u, const MediationAdInfo* i) {
            mainThread();
            heard.push_back("loaded:" + u + ":" + (i ? i->AdUnitIdentifier : "null"));
        };
        e.OnLoadFailed += [=, this](const std::string& u, const MediationErrorInfo& err) {
            heard.push_back("loadFailed:" + u + ":" + err.message);
        };
        e.OnDisplayed +=
            [=, this](const std::string& u, const MediationAdInfo*) { heard.push_back("displayed:" + u); };
        // A missing info pointer is marked with ":no info", which tells a show that had no ad
        // behind it from an ad that failed to display.
        e.OnDisplayFailed +=
            [=, this](const std::string& u, const MediationErrorInfo& err, const MediationAdInfo* i) {
                heard.push_back("displayFailed:" + u + ":" + err.message + (i ? "" : ":no info"));
            };
        e.OnHidden +=
            [=, this](const std::string& u, const MediationAdInfo*) { heard.push_back("hidden:" + u); };
        e.OnClicked +=
            [=, this](const std::string& u, const MediationAdInfo*) { heard.push_back("clicked:" + u); };
        e.OnReceivedReward +=
            [=, this](const std::string& u, const MediationReward& r, const MediationAdInfo*) {
                // The amount is an integer, so 5 reads "reward:med-reward:5" with no decimals.
                heard.push_back("reward:" + u + ":" + std::to_string(r.amount));
            };
        e.OnRevenuePaid += [=, this](const std::string& u, const MediationAdInfo* i) {
            heard.push_back("paid:" + u + ":" + (i ? i->NetworkName : "null"));
        };
    }
    // Brings a unit to the ready state and then empties the log, so a test that was already
    // listening does not see the load's own report among those it compares.
    void LoadReady(MediationAdKind kind, const std::string& unit) {
        sdk.ScriptLoad(kind, unit, {});
        sdk.Load(kind, unit);
        Frames(2);
        heard.clear();
    }
};

TEST_F(MediationSdkTest, InitializationIsReportedOnTheMainThreadAfterItsFrames) {
    bool onMain = false;
    sdk.OnSdkInitialized += [&] { onMain = MainThread::IsMainThread(); };
    sdk.ScriptInitialization(true, 3);
    sdk.InitializeSdk();
    // Three scripted frames are not enough: the result is reported in the frame after them, the
    // fourth.
    Frames(3);
    EXPECT_FALSE(sdk.IsInitialized());
    Frames(1);
    EXPECT_TRUE(sdk.IsInitialized());
    EXPECT_TRUE(onMain);

    // The sdk reference stays usable across the reset because the instance itself remains; the
    // scripted success must be gone too, and a failure is scripted anew below.
    Engine::Reset(); // a fresh engine: the stand-in forgets its state and its listeners
    EXPECT_FALSE(sdk.IsInitialized());
    EXPECT_TRUE(sdk.OnSdkInitialized.Empty());
    sdk.ScriptInitialization(false);
    sdk.InitializeSdk();
    Frames(10);
    EXPECT_FALSE(sdk.IsInitialized());
}

TEST_F(MediationSdkTest, LoadsAnswerPerKindAndUnitAndOnlyTheLatestLoadCounts) {
    Listen(MediationAdKind::Interstitial);
    Listen(MediationAdKind::Rewarded);
    // The trailing 2 is the delay in frames, so the answer comes in the third frame, one after the
    // unscripted rewarded load has already failed.
    sdk.ScriptLoad(MediationAdKind::Interstitial, Inter, {true, {"", "Net A", 0.002}, {}, 2});
    sdk.Load(MediationAdKind::Interstitial, Inter);
    // Supersedes the load above it, so a single "loaded" entry is expected and not two.
    sdk.Load(MediationAdKind::Interstitial, Inter);
    sdk.Load(MediationAdKind::Rewarded, Inter); // the same unit id of another kind has no script
    Frames(2);
    EXPECT_EQ(heard, std::vector<std::string>{"loadFailed:med-inter:No fill"});
    EXPECT_FALSE(sdk.IsReady(MediationAdKind::Interstitial, Inter));
    Frames(1);
    EXPECT_EQ(heard,
              (std::vector<std::string>{"loadFailed:med-inter:No fill", "loaded:med-inter:med-inter"}));
    EXPECT_TRUE(sdk.IsReady(MediationAdKind::Interstitial, Inter));
    EXPECT_FALSE(sdk.IsReady(MediationAdKind::Rewarded, Inter));
}

TEST_F(MediationSdkTest, AShownAdPausesTheAppUntilThePlayerClosesIt) {
    LoadReady(MediationAdKind::Rewarded, Reward);
    Listen(MediationAdKind::Rewarded);
    sdk.Show(MediationAdKind::Rewarded, Reward);
    // Readiness is spent by the Show call itself, before the ad has been reported as displayed.
    EXPECT_FALSE(sdk.IsReady(MediationAdKind::Rewarded, Reward));
    Frames(1);
    EXPECT_EQ(heard, std::vector<std::string>{"displayed:med-reward"});
    EXPECT_TRUE(Engine::IsPaused());

    EXPECT_TRUE(sdk.GrantReward({"coins", 5}));
    EXPECT_TRUE(sdk.ClickShownAd());
    // Reward, click and revenue are all raised during the pause; they wait and arrive in the first
    // frame after the close, in the order raised, with "hidden" last.
    sdk.PayRevenue(MediationAdKind::Rewarded, Reward, MediationAdInfo{Reward, "Net B", 0.01});
    EXPECT_TRUE(sdk.CloseShownAd());
    EXPECT_FALSE(Engine::IsPaused());
    Frames(1);
    EXPECT_EQ(heard,
              (std::vector<std::string>{"displayed:med-reward", "reward:med-reward:5", "clicked:med-reward",
                                        "paid:med-reward:Net B", "hidden:med-reward"}));
    EXPECT_FALSE(sdk.CloseShownAd());
}

TEST_F(MediationSdkTest, AnAdClosedBeforeItsDisplayReportLeavesTheAppRunning) {
    LoadReady(MediationAdKind::AppOpen, Reward);
    Listen(MediationAdKind::AppOpen);
    sdk.Show(MediationAdKind::AppOpen, Reward);
    // Closed before a frame could deliver the display report. Both reports still arrive in order,
    // but the pause must not start, since the close that would end it has already happened.
    EXPECT_TRUE(sdk.CloseShownAd());
    Frames(2);
    EXPECT_EQ(heard, (std::vector<std::string>{"displayed:med-reward", "hidden:med-reward"}));
    EXPECT_FALSE(Engine::IsPaused());
}

TEST_F(MediationSdkTest, ShowsThatCannotDisplayFailWithoutPausing) {
    Listen(MediationAdKind::Interstitial);
    LoadReady(MediationAdKind::Interstitial, Inter);
    // Scripted after the load, so the ad is ready and the display alone fails.
    sdk.ScriptDisplayFailure(MediationAdKind::Interstitial, Inter, {5, "Display error"});
    sdk.Show(MediationAdKind::Interstitial, Inter);
    // The failed display has already used up the ad. This second call therefore fails for another
    // reason and carries no ad info.
    sdk.Show(MediationAdKind::Interstitial, Inter); // no longer ready
    Frames(1);
    EXPECT_EQ(heard, (std::vector<std::string>{"displayFailed:med-inter:Display error",
                                               "displayFailed:med-inter:Ad not ready:no info"}));
    EXPECT_FALSE(Engine::IsPaused());
    EXPECT_FALSE(sdk.GrantReward()); // nothing on screen
}

TEST_F(MediationSdkTest, RevenueReportsMayComeWithoutAdInformation) {
    Listen(MediationAdKind::Interstitial);
    std::vector<std::string> banner;
    // An absent info reaches listeners as a null pointer, so a handler has to test it before
    // reading Revenue. Neither report here needs a loaded or visible ad.
    sdk.OnBannerRevenuePaid += [&](const std::string& u, const MediationAdInfo* i) {
        banner.push_back(u + ":" + (i ? std::to_string(i->Revenue) : "null"));
    };
    sdk.PayRevenue(MediationAdKind::Interstitial, Inter, std::nullopt);
    sdk.PayBannerRevenue("med-banner", std::nullopt);
    Frames(1);
    EXPECT_EQ(heard, std::vector<std::string>{"paid:med-inter:null"});
    EXPECT_EQ(banner, std::vector<std::string>{"med-banner:null"});
}

TEST_F(MediationSdkTest, TheBannerStartsHiddenAndKeepsWhatItIsGiven) {
    sdk.CreateBanner("med-banner", MediationBannerPosition::BottomCenter);
    ASSERT_TRUE(sdk.Banner("med-banner").has_value());
    EXPECT_FALSE(sdk.Banner("med-banner")->visible);
    sdk.SetBannerExtraParameter("med-banner", "adaptive_banner", "true");
    sdk.SetBannerBackgroundColor("med-banner", Color(0, 0, 0, 1));
    sdk.ShowBanner("med-banner");
    // Copies the banner's state as it is now; the later HideBanner does not change this copy, so
    // visibility is read afresh from the SDK afterwards.
    auto state = *sdk.Banner("med-banner");
    EXPECT_TRUE(state.visible);
    EXPECT_EQ(state.extraParameters.at("adaptive_banner"), "true");
    EXPECT_EQ(state.backgroundColor, Color(0, 0, 0, 1));
    sdk.HideBanner("med-banner");
    EXPECT_FALSE(sdk.Banner("med-banner")->visible);
    // Calls are recorded with their arguments flattened to text: key=value for a parameter,
    // comma-separated channels for a colour.
    EXPECT_EQ(sdk.CallsOf("SetBannerExtraParameter").at(0).detail, "adaptive_banner=true");
    EXPECT_EQ(sdk.CallsOf("SetBannerBackgroundColor").at(0).detail, "0,0,0,1");
}

TEST_F(MediationSdkTest, DensityAndBannerHeightFollowTheScreen) {
    // Density is the dpi over Android's baseline of 160, so 480 gives 3. A width of 1080 pixels is
    // then 360 units, and 2400 pixels are 800.
    Screen::SetDpi(480);
    Screen::SetResolution(1080, 1920);
    EXPECT_FLOAT_EQ(sdk.GetScreenDensity(), 3);
    EXPECT_FLOAT_EQ(sdk.GetAdaptiveBannerHeight(-1), 50); // a 360-wide phone
    Screen::SetResolution(2400, 1600);
    EXPECT_FLOAT_EQ(sdk.GetAdaptiveBannerHeight(-1), 90); // an 800-wide tablet
    // An explicit width wins over the screen: 320 gets the low banner even on the wide tablet,
    // while -1 above takes the width from the screen.
    EXPECT_FLOAT_EQ(sdk.GetAdaptiveBannerHeight(320), 50);
}

TEST_F(MediationSdkTest, AShownAdCancelsThePressUnderThePlayersFinger) {
    LoadReady(MediationAdKind::Interstitial, Inter);
    Input::SimulateTouchDown(0, {500, 500});
    // The press has to be registered in a frame of its own before the ad appears, or there would
    // be no touch to cancel.
    Frames(1);
    ASSERT_EQ(Input::TouchCount(), 1);
    sdk.Show(MediationAdKind::Interstitial, Inter);
    Frames(1);
    ASSERT_TRUE(Engine::IsPaused());
    EXPECT_TRUE(sdk.CloseShownAd());
    // The finger lifts only after the ad has closed. The touch must still end as Canceled, because
    // a normal release could trigger whatever lies under the finger in the game; it then stays
    // visible for one frame before the count drops to 0.
    Input::SimulateTouchUp(0);
    Frames(1);
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Canceled) << "the press does not end as a release";
    Frames(1);
    EXPECT_EQ(Input::TouchCount(), 0);
}
