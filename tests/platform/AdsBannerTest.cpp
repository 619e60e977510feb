// The banner counter, the direct adaptive banner, the mediation banner and the collapsible banner.
#include "AdsManagerTestSupport.h"

#include "engine/core/Engine.h"

#include <gtest/gtest.h>

namespace {

using namespace adstest;
using engine::Engine;

// Each test starts with the networks running and the bottom banner chosen; it still has to set up
// a banner of its own and ask for it to be shown.
class BannerTest : public AdsManagerTest {
protected:
    void SetUp() override {
        AdsManagerTest::SetUp();
        StartNetworks();
        manager->UseBottomBanner();
    }
    // Also false when no banner exists or it has not loaded, so a false alone does not prove that
    // it was hidden.
    bool AdaptiveVisible() {
        auto banner = Direct().Banner("adaptive");
        return banner && banner->loaded && banner->visible;
    }
};

TEST_F(BannerTest, TheShowRequestCounterDecidesVisibility) {
    std::vector<int> reported;
    AdsManager::OnBannerVisibilityUpdated = [&](int counter) { reported.push_back(counter); };
    FillDirect("adaptive");
    manager->UseAdMobAdaptiveBanner("adaptive", 0.5f);
    Frames(3);
    // Loaded while nobody asked for it: hidden until the next show request.
    EXPECT_FALSE(AdaptiveVisible());

    // The counter goes 1, 2, 1: one request is still open, so the banner shows.
    manager->SetBannerVisibility(true);
    manager->SetBannerVisibility(true);
    manager->SetBannerVisibility(false);
    EXPECT_TRUE(AdaptiveVisible());
    // Switching ads off hides nothing by itself; the next visibility call applies it. That call
    // still counts and takes the counter to 2.
    manager->SetAdsEnabled(false);
    EXPECT_TRUE(AdaptiveVisible());
    manager->SetBannerVisibility(true);
    EXPECT_FALSE(AdaptiveVisible());
    manager->SetAdsEnabled(true);
    // From 2 the counter falls to -1, and the last show request only brings it back to 0. It is
    // not held at zero, so a surplus hide has to be made up by an extra show before the banner
    // appears.
    manager->SetBannerVisibility(false);
    manager->SetBannerVisibility(false);
    manager->SetBannerVisibility(false);
    manager->SetBannerVisibility(true);
    EXPECT_FALSE(AdaptiveVisible());
    EXPECT_EQ(reported, (std::vector<int>{1, 2, 1, 2, 1, 0, -1, 0}));
}

TEST_F(BannerTest, FallbackIdWhenTheRemoteTextIsEmptyAndTestIdWhenAsked) {
    manager->UseAdMobAdaptiveBanner("", 0.5f);
    EXPECT_EQ(Direct().CallsOf("CreateBannerView").back().unitId, "adaptive-default");
    manager->UseAdmobTestId(true);
    // The view made by this load carries the test id in place of the fallback.
    manager->LoadAdmobAdaptiveBannerAd();
    EXPECT_EQ(Direct().CallsOf("CreateBannerView").back().unitId, engine::sdk::TestUnitIds::Banner);
}

TEST_F(BannerTest, RetriesAlongTheChainWithoutMultiplying) {
    // Both ids are scripted to fail, so the retries go on. The list is worked through from its
    // end, b before a.
    FillDirect("a", false);
    FillDirect("b", false);
    manager->UseAdMobAdaptiveBanner("a|b", 0.5f);
    // Every view that was replaced stays silent: one load a retry, never more.
    Engine::StepSeconds(12);
    // The six loads are done after roughly 0.5 + 2 + 0.5 + 4 + 0.5 = 7.5 s, so the 12 s leave room
    // for a surplus load to show up.
    auto loads = Direct().CallsOf("BannerView.LoadAd");
    std::vector<std::string> units;
    for (const auto& call : loads)
        units.push_back(call.unitId);
    // b, a (0.5 s), then 2 s back-off, b, a, then 4 s, b, a.
    EXPECT_EQ(units, (std::vector<std::string>{"b", "a", "b", "a", "b", "a"}));
}

TEST_F(BannerTest, MediationBannerCreatedDuringAnAppOpenAdStaysHidden) {
    // What the app-open display report leaves (the stand-in pauses the app while the ad shows).
    manager->isShowingAppOpenAds = true;
    // With a show request open, the banner would be visible if the app-open flag did not hold it
    // back.
    manager->SetBannerVisibility(true);
    std::vector<float> heights;
    AdsManager::OnBannerResized.Add([&](float h) { heights.push_back(h); });
    manager->UseApplovinBanner();
    Frames(2);
    auto banner = Max().Banner(Ids().applovinBanner);
    ASSERT_TRUE(banner);
    EXPECT_FALSE(banner->visible);
    EXPECT_EQ(banner->extraParameters.at("adaptive_banner"), "true");
    EXPECT_EQ(heights.size(), 2u);
    EXPECT_GT(heights.at(0), 0);
}

class CollapsibleTest : public BannerTest {
protected:
    // The script is in place before a test creates the banner, since it decides what the first
    // load brings.
    void SetUp() override {
        BannerTest::SetUp();
        engine::sdk::DirectLoadScript script;
        script.collapsible = true;
        Direct().ScriptLoad("collapsible", script);
    }
    // Set up, then played past the first load 5 s later.
    void SetUpCollapsible() {
        manager->UseAdmobCollapsibleBanner("collapsible", 0.5f);
        // The 0.2 s beyond the first load's start let a load of the usual length finish.
        Engine::StepSeconds(5.2);
    }
    bool CollapsibleVisible() {
        auto banner = Direct().Banner("collapsible");
        return banner && banner->visible;
    }
    // The real time from now until the collapsible banner is on screen.
    std::optional<double> ShownAfter(double limit) {
        // Gives no value when the limit passes first, so callers assert the result before they
        // read it.
        double from = engine::Time::RealSeconds();
        if (!PlayUntil([&] { return CollapsibleVisible(); }, limit)) return std::nullopt;
        return engine::Time::RealSeconds() - from;
    }
};

TEST_F(CollapsibleTest, AReadyBannerShowsAfterTheShowDelayPlusTheCallersDelay) {
    for (float delay : {0.0f, 0.15f}) {
        SCOPED_TRACE(delay);
        SetUp();
        SetUpCollapsible();
        EXPECT_FALSE(CollapsibleVisible());
        EXPECT_TRUE(manager->ShowCollapsibleBanner("collapsible_banner_home", delay));
        auto after = ShownAfter(2);
        ASSERT_TRUE(after);
        // With a delay of 0.15 the banner is due after 0.45 s, give or take two frames.
        EXPECT_NEAR(*after, 0.3 + delay, 2 * Frame);
        TearDown();
    }
    // The loop ends with a TearDown, so the fixture is set up once more for the one that the test
    // framework runs itself.
    SetUp();
}

TEST_F(CollapsibleTest, ACollapsePausesRequestsForTheInterval) {
    SetUpCollapsible();
    int opened = 0, closed = 0;
    manager->ShowCollapsibleBanner(
        "collapsible_banner_home", [&] { ++opened; }, [&] { ++closed; }, 0);
    Engine::StepSeconds(0.5);
    EXPECT_EQ(opened, 1);
    ASSERT_TRUE(Direct().CollapseBanner("collapsible"));
    Frames(3);
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(CollapsibleVisible());
    // About 5 s after the collapse a request is still refused; about 11 s after it one is
    // accepted.
    Engine::StepSeconds(5);
    EXPECT_FALSE(manager->ShowCollapsibleBanner("collapsible_banner_home", 0));
    Engine::StepSeconds(6);
    EXPECT_TRUE(manager->ShowCollapsibleBanner("collapsible_banner_home", 0));
    manager->SetAdsEnabled(false);
    EXPECT_FALSE(manager->ShowCollapsibleBanner("collapsible_banner_home", 0));
}

TEST_F(CollapsibleTest, ABannerStillLoadingShowsAtOnceForTheShowDuration) {
    engine::sdk::DirectLoadScript slow;
    slow.collapsible = true;
    // At 120 frames the load is still running when SetUpCollapsible returns, 0.2 s after it began.
    slow.frames = 120;
    Direct().ScriptLoad("collapsible", slow);
    // Not set up yet: nothing is shown, and the request still says true.
    EXPECT_TRUE(manager->ShowCollapsibleBanner("collapsible_banner_home", 0));
    EXPECT_TRUE(Direct().CallsOf("BannerView.Show").empty());

    SetUpCollapsible();
    EXPECT_TRUE(manager->ShowCollapsibleBanner("collapsible_banner_home", 0));
    EXPECT_TRUE(CollapsibleVisible());
    // Refused because the banner is already showing.
    EXPECT_FALSE(manager->ShowCollapsibleBanner("collapsible_banner_home", 0));
    size_t loads = Direct().CallsOf("BannerView.LoadAd").size();
    // Long enough for the show duration to run out, after which exactly one new load follows.
    Engine::StepSeconds(8.1);
    EXPECT_FALSE(manager->collapsibleBanner->IsShowing());
    EXPECT_EQ(Direct().CallsOf("BannerView.LoadAd").size(), loads + 1);
}

TEST_F(CollapsibleTest, BothReadyServesTheSemiAdaptiveOneAtOnceAndItBecomesTheAdaptiveBanner) {
    Direct().ScriptLoad("semi", [] {
        engine::sdk::DirectLoadScript s;
        s.collapsible = true;
        return s;
    }());
    SetUpCollapsible();
    manager->UseAdmobSemiAdaptiveBanner("semi", 0.5f);
    Engine::StepSeconds(2.2);
    // The answer is false although a banner appears, because the semi-adaptive one is served in
    // place of the collapsible one.
    EXPECT_FALSE(manager->ShowCollapsibleBanner("collapsible_banner_home", 0));
    EXPECT_TRUE(Direct().Banner("semi")->visible);
    // The two members now share one wrapper, and the flag is spent, so the semi-adaptive banner no
    // longer stands in for the collapsible one.
    EXPECT_EQ(manager->adaptiveBanner, manager->semiAdaptiveBanner);
    EXPECT_FALSE(manager->useSemiBannerAsCollapsible);
    // Disposing a banner twice, as the manager's end does for a shared wrapper, is harmless.
    manager->adaptiveBanner->Dispose();
    manager->adaptiveBanner->Dispose();
    engine::Object::Destroy(manager->GetGameObject());
    Frames();
}

} // namespace
