// What the running game draws for the stand-in networks: the banners as strips at their edge, an
// expanded collapsible banner with its collapse button, and the full-screen ad's page, which takes
// taps while the app is paused behind it.
#include "AdsManagerTestSupport.h"

#include "engine/core/Engine.h"
#include "engine/core/Find.h"
#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "platform/ads/PlaceholderAdPage.h"
#include "platform/ads/PlaceholderBanners.h"

#include <gtest/gtest.h>

namespace {

using namespace adstest;
using engine::Engine;
using engine::GameObject;

// Corners 0 and 2 are opposite ones, lower left and upper right, so their difference is the size.
// The object must be a UI object, because the cast to RectTransform is not checked.
engine::Rect ScreenRect(GameObject& go) {
    auto corners = static_cast<engine::RectTransform*>(go.GetTransform())->GetWorldCorners();
    return engine::Rect(corners[0].x, corners[0].y, corners[2].x - corners[0].x, corners[2].y - corners[0].y);
}

// Press and release fall in different frames, so the input system sees both. The two frames after
// the release let the click act and destroyed objects disappear before a test looks for them.
void Tap(engine::Vector2 at) {
    engine::Input::SimulateTouchDown(0, at);
    engine::Engine::StepFrames(1, Frame);
    engine::Input::SimulateTouchUp(0);
    engine::Engine::StepFrames(2, Frame);
}

class PlaceholderBannersTest : public AdsManagerTest {
protected:
    void SetUp() override {
        AdsManagerTest::SetUp();
        StartNetworks();
        manager->UseBottomBanner();
        DirectLoadScript script;
        script.collapsible = true;
        // Scripted before the tests request this unit, so that its load yields a banner that can
        // expand.
        Direct().ScriptLoad("collapsible", script);
        platform::PlaceholderBanners::Install();
    }
    // Returns null when there is no such object, which the tests use to show that a strip is gone.
    // Strips are named "Banner " followed by the ad unit.
    GameObject* Strip(const std::string& name) { return engine::GameObject::Find(name); }
};

TEST_F(PlaceholderBannersTest, ACollapsibleBannerIsAStripAtItsEdgeAndItsCollapseButtonCollapsesIt) {
    manager->UseAdmobCollapsibleBanner("collapsible", 0.5f);
    // Gives the load time to finish, so that the missing strip below is due to the banner not
    // having been shown.
    Engine::StepSeconds(5.2);
    EXPECT_EQ(Strip("Banner collapsible"), nullptr) << "loaded but not asked for yet";
    ASSERT_TRUE(manager->ShowCollapsibleBanner("collapsible_banner_home", 0));
    Engine::StepSeconds(0.5);
    auto state = Direct().Banner("collapsible");
    ASSERT_TRUE(state && state->visible && state->expanded);

    GameObject* strip = Strip("Banner collapsible");
    ASSERT_NE(strip, nullptr);
    engine::Rect band = ScreenRect(*strip);
    // The fixture chose the bottom banner and screen y grows upwards, so the strip starts at 0.
    EXPECT_FLOAT_EQ(band.y, 0);
    EXPECT_FLOAT_EQ(band.height, state->heightInPixels);
    EXPECT_FLOAT_EQ(band.width, static_cast<float>(engine::Screen::Width()));
    EXPECT_EQ(strip->GetComponentInChildren<engine::Text>()->GetText(), "collapsible banner ad, expanded");
    GameObject* expanded = Strip("Expanded collapsible");
    ASSERT_NE(expanded, nullptr);
    // The strip reaches from 0 to heightInPixels, so the expanded part must begin exactly there.
    EXPECT_FLOAT_EQ(ScreenRect(*expanded).y, state->heightInPixels)
        << "the expanded part stands on the strip";

    GameObject* collapse = Strip("Collapse");
    ASSERT_NE(collapse, nullptr);
    // This tap goes through the normal input path with frames running, unlike the taps on the
    // full-screen page below.
    Tap(ScreenRect(*collapse).center());
    EXPECT_FALSE(Direct().Banner("collapsible")->expanded);
    EXPECT_EQ(Strip("Expanded collapsible"), nullptr);
    // A collapsed banner is taken off the screen until its next request, and so is its strip.
    EXPECT_FALSE(Direct().Banner("collapsible")->visible);
    EXPECT_EQ(Strip("Banner collapsible"), nullptr);
}

TEST_F(PlaceholderBannersTest, TheMediationBannerIsAStripAtItsEdge) {
    manager->SetBannerVisibility(true);
    manager->UseApplovinBanner();
    Frames(2);
    GameObject* strip = Strip("Banner " + Ids().applovinBanner);
    ASSERT_NE(strip, nullptr);
    EXPECT_FLOAT_EQ(ScreenRect(*strip).y, 0);
    // The network reports the height in density-independent units; multiplying by the screen
    // density gives the pixels in which the strip is measured.
    EXPECT_FLOAT_EQ(ScreenRect(*strip).height, Max().GetAdaptiveBannerHeight(-1) * Max().GetScreenDensity());
}

// The page is controlled through static members that outlive a test. TearDown therefore switches
// it off again and clears the handler, which holds a pointer to this fixture.
class PlaceholderAdPageTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        platform::PlaceholderAdPage::enabled = true;
        platform::PlaceholderAdPage::onClose = [this] {
            ++closes;
            platform::PlaceholderAdPage::Hide();
        };
    }
    void TearDown() override {
        platform::PlaceholderAdPage::enabled = false;
        platform::PlaceholderAdPage::onClose = nullptr;
        EngineTest::TearDown();
    }
    int closes = 0;
};

// The app is paused while the page shows, so no frame runs: real time alone moves its countdown,
// and a tap reaches its close button directly.
TEST_F(PlaceholderAdPageTest, WhileTheAppIsPausedThePageCountsDownAndItsCloseButtonTakesATap) {
    platform::PlaceholderAdPage::Show("rewarded", "Get_coin");
    // Lets the page be built and drawn once before the pause stops the frames.
    Frames(1);
    Engine::SimulatePause(true);
    auto* countdown = engine::GameObject::Find("Ad placeholder/Countdown")->GetComponent<engine::Text>();
    EXPECT_EQ(countdown->GetText(), "reward in 5 s");
    Engine::StepSeconds(2.5);
    // Without frames nothing updates the text by itself, so the test asks for it. 2.5 of the 5 s
    // are left and show as 3, because the remaining time is rounded up.
    platform::PlaceholderAdPage::Refresh();
    EXPECT_EQ(countdown->GetText(), "reward in 3 s");
    Engine::StepSeconds(3);
    platform::PlaceholderAdPage::Refresh();
    // 5.5 s have passed, more than the full 5 s.
    EXPECT_EQ(countdown->GetText(), "reward earned");

    engine::Rect close = ScreenRect(*engine::GameObject::Find("Ad placeholder/Close"));
    // One button width left of the centre is half a width outside the button, so the tap must be
    // refused and the close handler not called.
    EXPECT_FALSE(platform::PlaceholderAdPage::Tap(close.center() - engine::Vector2(close.width, 0)));
    EXPECT_EQ(closes, 0);
    EXPECT_TRUE(platform::PlaceholderAdPage::Tap(close.center()));
    EXPECT_EQ(closes, 1);
    EXPECT_FALSE(platform::PlaceholderAdPage::IsShowing());
    // The same point that closed the page is refused once the page is hidden.
    EXPECT_FALSE(platform::PlaceholderAdPage::Tap(close.center()));
}

} // namespace
