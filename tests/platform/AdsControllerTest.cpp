/*
 * Drives the ads facade against a scripted fake ad service while the engine's frames are stepped
 * by hand, so each delay can be compared with the game clock. The fixture loads an empty lobby,
 * installs the fake and creates a screen whose callbacks note when they first ran and how often. A
 * test scripts the fake, asks the facade for an ad and steps time. It then compares the callback
 * notes, the popup scenes that were loaded and the requests the fake recorded. The fake has to be
 * installed and scripted before the request, since some answers come within the call.
 */
#include "platform/ads/AdsController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "game/core/const/SceneConst.h"
#include "platform/PlatformContent.h"
#include "platform/ads/AdsNotReadyController.h"
#include "platform/ads/FakeAdService.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace {

using engine::Application;
using engine::NetworkReachability;
using engine::SceneManager;
using engine::Time;
using platform::AdsController;
using platform::FakeAdService;
using platform::InterAdCloseReason;
using Callback = AdsController::Callback;

constexpr float Frame = 1.0f / 60.0f;
// Four frames, about 0.067 s: callbacks and popups are observed at frame boundaries, so an
// expected time can't be met exactly.
constexpr double Tolerance = 4 * Frame;

// What a screen does: asks for ads with callbacks bound to itself.
class Screen : public engine::Behaviour {
public:
    // The slots are captured by reference and must outlive the callback, which may run many frames
    // after this call.
    Callback Count(std::optional<double>& at, int& times) {
        return Callback::Bound(this, [&at, &times] {
            // Keeps the time of the first call, while the counter goes on, so a repeated call
            // shows up in the count and leaves the time alone.
            if (!at) at = Time::GameSeconds();
            ++times;
        });
    }
};

class AdsControllerTest : public testsupport::EngineTest {
protected:
    // Tests that loop over cases call this again themselves. It refreshes the facade and screen
    // pointers but installs whatever fake the member holds, so such a test has to replace the fake
    // itself.
    void SetUp() override {
        EngineTest::SetUp();
        platform::RegisterPlatformContent();
        SceneManager::RegisterScene("Lobby", [](engine::Scene&) {});
        testsupport::LoadSceneNow("Lobby");
        platform::AdService::Install(ads);
        facade = AdsController::Instance().get();
        screen = engine::GameObject::Create("Screen")->AddComponent<Screen>();
    }

    // Successive calls share the same slots, so the counters add up over several requests in one
    // test.
    void RequestReward(const std::string& placement = "Claim_coin") {
        facade->ShowRewardAds(placement, screen->Count(shownAt, shown),
                              screen->Count(completedAt, completed));
    }
    static bool Showing(const char* scene) { return SceneManager::IsLoaded(scene); }

    // The test keeps its own reference to the installed fake, to script it beforehand and read its
    // records afterwards.
    std::shared_ptr<FakeAdService> ads = std::make_shared<FakeAdService>();
    AdsController* facade = nullptr;
    Screen* screen = nullptr;
    // Empty means the callback has not run yet.
    std::optional<double> shownAt, completedAt;
    int shown = 0, completed = 0;
};

// When a popup scene was first and last seen loaded, in game seconds.
struct Seen {
    std::optional<double> from, to;
    // Stretches one span from the first to the last loaded sample. A popup that closed and opened
    // again would still read as a single span.
    void Sample(bool loaded) {
        if (!loaded) return;
        if (!from) from = Time::GameSeconds();
        to = Time::GameSeconds();
    }
};

// Two absent values match. The assertion on presence comes first because it leaves this helper
// before an empty value could be dereferenced; the calling test goes on.
void ExpectAbout(const std::optional<double>& actual, const std::optional<double>& expected) {
    ASSERT_EQ(actual.has_value(), expected.has_value());
    if (expected) {
        EXPECT_NEAR(*actual, *expected, Tolerance);
    }
}

// One scripted run and its expected outcome. Times are game seconds from the start of the run, and
// an empty optional means the event must not happen.
struct RewardCase {
    const char* label;
    bool offline;
    std::optional<float> availableAfter; // none: never
    bool earned;
    // From this time on the loop reports the network as unreachable.
    std::optional<double> networkLostAt;
    std::optional<double> shownAt, completedAt;
    // First and last time at which each popup scene is seen loaded.
    std::optional<std::pair<double, double>> notReady, checkInternet;
};

TEST_F(AdsControllerTest, RewardedRequestFlows) {
    using Span = std::pair<double, double>;
    // In the offline row an ad is available, yet no callback is expected, just the internet note
    // for one second. In the last row the loss at 0.5 s replaces the not-ready popup with the
    // internet note, which again lasts one second, until 1.5 s.
    const std::vector<RewardCase> cases = {
        {"offline", true, 0.0f, true, std::nullopt, std::nullopt, std::nullopt, std::nullopt, Span{0, 1}},
        {"available at once", false, 0.0f, true, std::nullopt, 0.0, 0.0, std::nullopt, std::nullopt},
        {"closed before the reward", false, 0.0f, false, std::nullopt, 0.0, std::nullopt, std::nullopt,
         std::nullopt},
        {"available after 1 s", false, 1.0f, true, std::nullopt, 1.0, 1.0, Span{0, 1}, std::nullopt},
        // The popup closes itself after 1.5 s; the facade keeps polling until 2 s.
        {"never available", false, std::nullopt, true, std::nullopt, std::nullopt, std::nullopt, Span{0, 1.5},
         std::nullopt},
        {"network lost while waiting", false, std::nullopt, true, 0.5, std::nullopt, std::nullopt,
         Span{0, 0.5}, Span{0.5, 1.5}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        // Each row builds its own engine state, because the expected times are absolute game
        // seconds and count from a fresh clock.
        SetUp();
        Application::SetInternetReachability(c.offline ? NetworkReachability::NotReachable
                                                       : NetworkReachability::ReachableViaLocalAreaNetwork);
        if (c.availableAfter) ads->SetRewardAvailableIn(*c.availableAfter);
        ads->SetRewardEarned(c.earned);

        RequestReward();
        Seen notReady, checkInternet;
        // Three seconds outlast the latest expected event and the 2 s of polling, so a late
        // callback would still be caught.
        while (Time::GameSeconds() < 3.0) {
            // Set before the step, so the frame that reaches this time already runs without
            // network.
            if (c.networkLostAt && Time::GameSeconds() >= *c.networkLostAt)
                Application::SetInternetReachability(NetworkReachability::NotReachable);
            engine::Engine::Step(Frame);
            notReady.Sample(Showing(SceneConst::AdsNotReadyScene));
            checkInternet.Sample(Showing(SceneConst::CheckInternet));
        }

        ExpectAbout(shownAt, c.shownAt);
        ExpectAbout(completedAt, c.completedAt);
        // The recorded time covers the first call alone; the upper bound of one rules out a
        // second.
        EXPECT_LE(shown, 1);
        EXPECT_LE(completed, 1);
        // An ad closed before its reward still counts as one show, so this follows the shown time
        // and not the completion.
        EXPECT_EQ(ads->rewardShows.size(), c.shownAt ? 1u : 0u);
        EXPECT_EQ(engine::Debug::Count(engine::LogLevel::Warning, "reward_closed_succeeded"),
                  c.completedAt ? 1 : 0);
        for (auto [seen, expected] :
             {std::pair{notReady, c.notReady}, std::pair{checkInternet, c.checkInternet}}) {
            ExpectAbout(seen.from, expected ? std::optional(expected->first) : std::nullopt);
            ExpectAbout(seen.to, expected ? std::optional(expected->second) : std::nullopt);
        }
        // The fixture object lives on through the loop, so its notes are cleared by hand. The new
        // fake starts without scripts or recorded shows and is installed by the next SetUp.
        TearDown();
        shownAt = completedAt = std::nullopt;
        shown = completed = 0;
        ads = std::make_shared<FakeAdService>();
    }
}

TEST_F(AdsControllerTest, ARewardedRequestIsIgnoredWhileAnEarlierOneWaits) {
    // The ad comes at 1 s, the second request at 0.5 s and the checks at 1.5 s, so the second
    // request falls inside the first one's wait.
    ads->SetRewardAvailableIn(1.0f);
    RequestReward("first");
    engine::Engine::StepSeconds(0.5, Frame);
    // Separate slots tell the second request's callbacks from the first one's.
    std::optional<double> lateShown, lateCompleted;
    int lateShows = 0, lateCompletions = 0;
    facade->ShowRewardAds("second", screen->Count(lateShown, lateShows),
                          screen->Count(lateCompleted, lateCompletions));
    engine::Engine::StepSeconds(1.0, Frame);

    EXPECT_EQ(shown, 1);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(lateShows + lateCompletions, 0);
    EXPECT_EQ(ads->rewardShows, std::vector<std::string>{"first"});

    // Once an ad has been handed over, the next request is taken at once.
    RequestReward("third");
    // No frame is stepped after the request, so the third show must have been handed over within
    // the call.
    EXPECT_EQ(ads->rewardShows, (std::vector<std::string>{"first", "third"}));
}

TEST_F(AdsControllerTest, TheNoInternetMessageHoldsOffRequestsForOneSecond) {
    ads->SetRewardAvailableIn(0);
    Application::SetInternetReachability(NetworkReachability::NotReachable);
    RequestReward();
    engine::Engine::StepSeconds(0.5, Frame);
    // The network is back and an ad is available, so nothing but the message's hold can refuse
    // this request.
    Application::SetInternetReachability(NetworkReachability::ReachableViaCarrierDataNetwork);
    RequestReward();
    EXPECT_EQ(shown, 0);

    // 0.5 s and 0.6 s make 1.1 s since the message, just past its second. The next request is then
    // shown and completed within the call.
    engine::Engine::StepSeconds(0.6, Frame);
    RequestReward();
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(completed, 1);
}

TEST_F(AdsControllerTest, EveryInterstitialAnswerCompletesOnceAndOnlyIntervalAsksForTheCollapsibleBanner) {
    for (InterAdCloseReason reason :
         {InterAdCloseReason::None, InterAdCloseReason::Unloaded, InterAdCloseReason::Interval,
          InterAdCloseReason::ShowFailed, InterAdCloseReason::ShowSucceeded}) {
        // Latency 0 answers inside the request, 3 answers three frames later; both must lead to a
        // single completion.
        for (int latency : {0, 3}) {
            SCOPED_TRACE(std::string(platform::ToText(reason)) + " after " + std::to_string(latency) +
                         " frames");
            // A new fake for each pass, since its recorded requests are compared as whole lists.
            ads = std::make_shared<FakeAdService>();
            platform::AdService::Install(ads);
            ads->ScriptInterstitial(reason, latency);
            int done = 0;
            facade->ShowInterAds("end_dressup_2", Callback::Bound(screen, [&] { ++done; }));
            EXPECT_EQ(done, latency == 0 ? 1 : 0);
            Frames(latency);
            EXPECT_EQ(done, 1);
            // The banner request follows one frame after the answer: still absent here, and
            // present after the next frame if the reason was the interval.
            EXPECT_TRUE(ads->collapsibleRequests.empty());
            Frames(1);
            if (reason == InterAdCloseReason::Interval) {
                EXPECT_EQ(ads->collapsibleRequests,
                          std::vector<std::string>{"collapsible_banner_end_dressup_2"});
                EXPECT_EQ(ads->collapsibleDelays, std::vector<float>{0.0f});
            } else {
                EXPECT_TRUE(ads->collapsibleRequests.empty());
            }
            // A few more frames would reveal a second completion or a repeated request.
            Frames(5);
            EXPECT_EQ(done, 1);
            EXPECT_EQ(ads->interRequests, std::vector<std::string>{"end_dressup_2"});
        }
    }
}

TEST_F(AdsControllerTest, CallbacksOfAScreenThatIsGoneNeverRun) {
    ads->SetRewardAvailableIn(0);
    // The reward is held back so that the screen is destroyed between the ad being shown and the
    // reward arriving.
    ads->SetRewardEarned(true, 0.5f);
    ads->ScriptInterstitial(InterAdCloseReason::ShowSucceeded, 3);
    int interDone = 0, unboundDone = 0;
    facade->ShowInterAds("home", Callback::Bound(screen, [&] { ++interDone; }));
    // A plain lambda belongs to no object. It serves as the control: its single run shows that the
    // service did answer, so the bound callback was dropped for its missing screen.
    facade->ShowInterAds("home", [&] { ++unboundDone; });
    RequestReward();
    EXPECT_EQ(shown, 1);

    engine::Object::Destroy(screen->GetGameObject());
    engine::Engine::StepSeconds(1.0, Frame);
    EXPECT_EQ(interDone, 0);
    EXPECT_EQ(completed, 0);
    EXPECT_EQ(unboundDone, 1);
    EXPECT_EQ(ads->rewardShows.size(), 1u);
}

TEST_F(AdsControllerTest, TestModeCompletesAtOnceWithoutAds) {
    facade->isTest = true;
    int interDone = 0;
    facade->ShowInterAds("home", Callback::Bound(screen, [&] { ++interDone; }));
    // In test mode the completion runs without the shown callback, hence one completion and no
    // show below.
    RequestReward();
    facade->ShowBanner();
    facade->ShowCollabsible("home");
    Frames(3);

    EXPECT_EQ(interDone, 1);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(shown, 0);
    EXPECT_TRUE(ads->interRequests.empty() && ads->rewardShows.empty() && ads->collapsibleRequests.empty());
    EXPECT_EQ(ads->bannerRequests, 0);
    EXPECT_FALSE(Showing(SceneConst::AdsNotReadyScene));
}

TEST_F(AdsControllerTest, BannersAreForwardedWithThePlacementPrefix) {
    facade->ShowBanner();
    facade->ShowCollabsible("wardrobe");
    EXPECT_EQ(ads->bannerRequests, 1);
    // The facade joins its prefix and the placement: "wardrobe" becomes
    // "collapsible_banner_wardrobe".
    EXPECT_EQ(ads->collapsibleRequests, std::vector<std::string>{"collapsible_banner_wardrobe"});
}

TEST_F(AdsControllerTest, WithNothingLoadedEveryFlowStillEnds) {
    // With no service installed the facade has to end the requests by itself: the interstitial
    // within the call, the rewarded one when its polling runs out.
    platform::AdService::Install(nullptr);
    int interDone = 0;
    facade->ShowInterAds("home", Callback::Bound(screen, [&] { ++interDone; }));
    EXPECT_EQ(interDone, 1);

    RequestReward();
    // Just past the 2 s for which the facade polls for an ad.
    engine::Engine::StepSeconds(2.1, Frame);
    EXPECT_EQ(shown + completed, 0);
    // The wait is over: a new request is taken and opens the not-ready popup again.
    RequestReward();
    Frames(3);
    EXPECT_TRUE(Showing(SceneConst::AdsNotReadyScene));
}

// Both popups are notes a player can read over the screen that asked for the ad, and take no tap
// from it: nothing in them is a tap target.
TEST_F(AdsControllerTest, TheAdPopupsShowTheirNoteAndTakeNoTaps) {
    struct Case {
        const char* scene;
        const char* message;
    } cases[] = {{SceneConst::AdsNotReadyScene, "Loading the ad..."},
                 {SceneConst::CheckInternet, "No internet connection"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.scene);
        // Loaded additively, as a popup lies over the screen below it, which stays loaded.
        testsupport::LoadSceneNow(c.scene, engine::LoadSceneMode::Additive);
        engine::Scene* scene = SceneManager::GetSceneByName(c.scene);
        // The checks on the scene and its root count are assertions because the following lines
        // use both without looking.
        ASSERT_NE(scene, nullptr);
        ASSERT_EQ(scene->GetRootGameObjects().size(), 1u);
        engine::GameObject* root = scene->GetRootGameObjects()[0];
        EXPECT_NE(root->GetComponent<engine::Canvas>(), nullptr);
        auto texts = root->GetComponentsInChildren<engine::Text>();
        ASSERT_EQ(texts.size(), 1u);
        EXPECT_EQ(texts[0]->GetText(), c.message);
        for (engine::Graphic* graphic : root->GetComponentsInChildren<engine::Graphic>())
            EXPECT_FALSE(graphic->RaycastTarget()) << graphic->GetGameObject()->Name();
        // The scene without this controller skips the check; where it exists, its loading
        // reference must be set and sit on an object that draws something.
        if (auto* notReady = root->GetComponent<platform::AdsNotReadyController>())
            EXPECT_TRUE(notReady->loading &&
                        notReady->loading->GetGameObject()->GetComponent<engine::Graphic>());
    }
}

} // namespace
