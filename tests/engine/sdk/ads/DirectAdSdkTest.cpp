/*
 * Drives the scripted ad SDK through initialization, loads, shows, rewards and banners, and checks
 * what the game would hear and when the app pauses. A test usually scripts an outcome for a unit
 * id, makes the request, then runs frames until the answer has arrived. Load and initialization
 * callbacks come off the main thread, so listeners pass their work to ExecuteInUpdate, which runs
 * it on the main thread in a frame. Tests share one SDK instance, and a script has to be set
 * before the request it should affect.
 */
#include "engine/async/MainThread.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/sdk/ads/ScriptedDirectAdSdk.h"
#include "support/EngineFixture.h"
#include <ostream>

#include <atomic>
#include <memory>
#include <string>
#include <vector>

using namespace engine;
using namespace engine::sdk;

namespace {

// Keeps the pause notifications in arrival order, so one pause followed by one resume reads {true,
// false} and a repeated notification would show as an extra element.
struct PauseProbe : Behaviour {
    std::vector<bool> pauses;
    void OnApplicationPause(bool paused) override { pauses.push_back(paused); }
};

// Loads an ad the way the game does: the answer is handed to the main thread before it is kept.
template <typename Ad> struct Loaded {
    std::shared_ptr<Ad> ad;
    std::optional<AdError> error;
    // Tells a load still in flight from one that answered with a null ad. It is set last, in the
    // same main-thread step that stores ad and error.
    bool answered = false;
    // Set directly in the SDK's callback, ahead of the handover, since inside ExecuteInUpdate the
    // thread check would look at the wrong thread.
    bool answeredOffFrame = false;
};

} // namespace

class DirectAdSdkTest : public testsupport::EngineTest {
protected:
    ScriptedDirectAdSdk& sdk = ScriptedDirectAdSdk::Instance();

    // Starts a load and returns at once; the caller must run frames before reading the result.
    // Both lambdas share ownership of the result, so an answer that comes after the caller has let
    // go still writes to live memory.
    std::shared_ptr<Loaded<InterstitialAd>> LoadInterstitial(const std::string& unit) {
        auto result = std::make_shared<Loaded<InterstitialAd>>();
        sdk.LoadInterstitialAd(
            unit, {}, [this, result](std::shared_ptr<InterstitialAd> ad, std::optional<AdError> error) {
                result->answeredOffFrame = !MainThread::IsMainThread();
                // Captures ad and error by value: the callback's parameters are gone by the time
                // the queued work runs, and the copied pointer keeps the ad alive until then.
                sdk.ExecuteInUpdate([result, ad, error] {
                    result->ad = ad;
                    result->error = error;
                    result->answered = true;
                });
            });
        return result;
    }
    // Scripts a default load, which fills, and waits two frames: the SDK's answer and its handover
    // to the main thread have to fit in them. Returns null if no ad came.
    std::shared_ptr<InterstitialAd> LoadedInterstitial(const std::string& unit) {
        sdk.ScriptLoad(unit, {});
        auto result = LoadInterstitial(unit);
        Frames(2);
        return result->ad;
    }
    // Listens as the game does: through the executor.
    void Listen(FullScreenAd& ad, std::vector<std::string>& events) {
        // The events list is held by reference, so it must outlive the last queued push. Nothing
        // is recorded until a frame runs the executor's work.
        ad.OnOpened += [this, &events] { sdk.ExecuteInUpdate([&events] { events.push_back("opened"); }); };
        ad.OnClosed += [this, &events] { sdk.ExecuteInUpdate([&events] { events.push_back("closed"); }); };
        ad.OnFailedToShow += [this, &events](const AdError& e) {
            sdk.ExecuteInUpdate([&events, e] { events.push_back("failed:" + e.message); });
        };
        // The amount is written in raw micros with the currency straight after it: 2500000 and EUR
        // become "paid:2500000EUR". The value is copied into the queued work because the reference
        // need not last beyond the callback.
        ad.OnPaid += [this, &events](const AdValue& v) {
            sdk.ExecuteInUpdate(
                [&events, v] { events.push_back("paid:" + std::to_string(v.valueMicros) + v.currencyCode); });
        };
    }
};

TEST_F(DirectAdSdkTest, InitializationCompletesOffFrameAndTheExecutorBringsItToTheMainThread) {
    bool completedOffFrame = false;
    // Stays -1 until the queued work has run, becomes -2 if it ran off the main thread, and
    // otherwise holds the number of the frame it ran in.
    int ranOnMainThreadInFrame = -1;
    sdk.Initialize([&] {
        completedOffFrame = !MainThread::IsMainThread();
        sdk.ExecuteInUpdate(
            [&] { ranOnMainThreadInFrame = MainThread::IsMainThread() ? Time::FrameCount() : -2; });
    });
    Frames(1);
    // One frame is too short for both the completion and the executor's turn; the queued work runs
    // in frame 2.
    EXPECT_EQ(ranOnMainThreadInFrame, -1);
    Frames(1);
    EXPECT_TRUE(completedOffFrame);
    EXPECT_EQ(ranOnMainThreadInFrame, 2);

    // A scripted failure shows as silence: the completion callback never comes, and ten frames
    // give a late one time to appear. The call is still recorded, hence the count of two.
    sdk.ScriptInitialization(false);
    bool completed = false;
    sdk.Initialize([&] { completed = true; });
    Frames(10);
    EXPECT_FALSE(completed);
    EXPECT_EQ(sdk.CallsOf("Initialize").size(), 2u);
}

// One load and its expected outcome. An empty script means the test scripts nothing for the unit,
// which is different from scripting a failure; fills says whether an ad or an error should come
// back.
struct LoadCase {
    const char* name;
    std::string unit;
    std::optional<DirectLoadScript> script;
    bool fills;
};
// Names the case in test listings instead of dumping its bytes.
void PrintTo(const LoadCase& c, std::ostream* os) {
    *os << c.name;
}

class DirectAdLoads : public DirectAdSdkTest, public ::testing::WithParamInterface<LoadCase> {};

TEST_P(DirectAdLoads, AnswerWithTheAdOrTheError) {
    const auto& c = GetParam();
    if (c.script) sdk.ScriptLoad(c.unit, *c.script);
    auto result = LoadInterstitial(c.unit);
    // A scripted answer needs its own number of frames plus one for the executor. FillsLate has 5,
    // so frames is 6: nothing may be there after five frames, and the sixth must bring the answer.
    // Without a script the total is 2.
    int frames = c.script ? c.script->frames + 1 : 2;
    Frames(frames - 1);
    EXPECT_FALSE(result->answered);
    Frames(1);
    ASSERT_TRUE(result->answered);
    EXPECT_TRUE(result->answeredOffFrame);
    // Exactly one of ad and error must be present, so a fill that also carries an error fails the
    // test, as does an answer with neither.
    EXPECT_EQ(result->ad != nullptr, c.fills);
    EXPECT_EQ(result->error.has_value(), !c.fills);
    if (result->ad) {
        EXPECT_EQ(result->ad->AdUnitId(), c.unit);
        EXPECT_TRUE(result->ad->CanShowAd());
    }
    EXPECT_EQ(sdk.CallsOf("LoadInterstitialAd").at(0).unitId, c.unit);
}

// Unscripted and TestUnit both run without a script and end differently: an unknown unit gets an
// error, while the test unit id fills by itself. The lambda turns the case name into the test
// name, so GoogleTest needs those names to be unique and free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(
    Scripts, DirectAdLoads,
    ::testing::Values(LoadCase{"Fills", "inter-a", DirectLoadScript{}, true},
                      LoadCase{"FillsLate", "inter-a", DirectLoadScript{true, {}, false, 5}, true},
                      LoadCase{"Fails", "inter-b", DirectLoadScript{false, {3, "No fill."}, false, 1}, false},
                      LoadCase{"Unscripted", "inter-c", std::nullopt, false},
                      LoadCase{"TestUnit", TestUnitIds::Interstitial, std::nullopt, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DirectAdSdkTest, AShownAdPausesTheAppAfterItsOpenedReportIsHandledAndTheCloseResumesIt) {
    auto* probe = GameObject::Create("Probe")->AddComponent<PauseProbe>();
    auto ad = LoadedInterstitial("inter-a");
    ASSERT_TRUE(ad);
    std::vector<std::string> events;
    Listen(*ad, events);

    ad->Show();
    // The ad is used up and counts as showing as soon as Show returns, before a frame has run;
    // only the opened report and the pause wait for the frame.
    EXPECT_FALSE(ad->CanShowAd());
    EXPECT_TRUE(sdk.IsShowingAd());
    Frames(1);
    EXPECT_EQ(events, std::vector<std::string>{"opened"}); // handled while the game still ran
    EXPECT_TRUE(Engine::IsPaused());
    EXPECT_EQ(probe->pauses, std::vector<bool>{true});

    int frame = Time::FrameCount();
    // Frames requested during the pause do not advance the frame count, so work queued from here
    // on waits for the resume.
    Frames(30);
    EXPECT_EQ(Time::FrameCount(), frame); // no frames behind a full-screen ad

    // Emitted while the app is paused, so the listener's push stays in the executor. It runs in
    // the first frame after the close, ahead of the closed report that was queued later.
    sdk.EmitPaid("inter-a", {2500000, "EUR"});
    ASSERT_TRUE(sdk.CloseShownAd());
    // Checked before another frame runs: closing resumes the app and notifies behaviours within
    // the call itself.
    EXPECT_FALSE(Engine::IsPaused());
    EXPECT_EQ(probe->pauses, (std::vector<bool>{true, false}));
    EXPECT_FALSE(sdk.IsShowingAd());
    Frames(1);
    EXPECT_EQ(events, (std::vector<std::string>{"opened", "paid:2500000EUR", "closed"}));
    EXPECT_FALSE(sdk.CloseShownAd());
}

TEST_F(DirectAdSdkTest, AnAdClosedBeforeItsOpenedReportLeavesTheAppRunning) {
    auto ad = LoadedInterstitial("inter-a");
    ASSERT_TRUE(ad);
    std::vector<std::string> events;
    Listen(*ad, events);
    ad->Show();
    // No frame has run since Show, so the pause has not begun. The close must call it off; a pause
    // that started afterwards would have no ad on screen whose closing could end it.
    ASSERT_TRUE(sdk.CloseShownAd());
    Frames(2);
    EXPECT_EQ(events, (std::vector<std::string>{"opened", "closed"}));
    EXPECT_FALSE(Engine::IsPaused());
}

TEST_F(DirectAdSdkTest, AnAdThatCannotShowReportsAFailureAndLeavesTheAppRunning) {
    sdk.ScriptShowFailure("inter-bad", {7, "Internal error."});
    // The load fills and only the show fails, so the failure must come through the ad's own event
    // and not through the load callback.
    sdk.ScriptLoad("inter-bad", {});
    auto bad = LoadInterstitial("inter-bad");
    // The two frames run inside this helper also deliver the answer for inter-bad, whose load was
    // started just before.
    auto good = LoadedInterstitial("inter-a");
    ASSERT_TRUE(bad->ad && good);
    std::vector<std::string> badEvents, goodEvents;
    Listen(*bad->ad, badEvents);
    Listen(*good, goodEvents);

    bad->ad->Show();
    Frames(1);
    EXPECT_EQ(badEvents, std::vector<std::string>{"failed:Internal error."});
    EXPECT_FALSE(Engine::IsPaused());

    good->Show();
    good->Show(); // an ad shows once
    Frames(1);
    // The refused second Show adds a failure report but does not take back the first one, so
    // opened still arrives ahead of it.
    EXPECT_EQ(goodEvents, (std::vector<std::string>{"opened", "failed:The ad has already been shown."}));
}

TEST_F(DirectAdSdkTest, ARewardIsEarnedOnceAndOnlyFromTheRewardedAdOnScreen) {
    sdk.ScriptLoad("reward-a", {});
    std::shared_ptr<RewardedAd> ad;
    // The callback stores the ad into a local by reference, without the executor, so the frames
    // below have to run while that local is in scope.
    sdk.LoadRewardedAd("reward-a", {},
                       [&](std::shared_ptr<RewardedAd> a, std::optional<AdError>) { ad = a; });
    Frames(2);
    ASSERT_TRUE(ad);
    std::vector<double> earned;
    // The ad is loaded but not on screen, so there is nothing to earn from yet.
    EXPECT_FALSE(sdk.EarnReward());
    ad->Show([&](const Reward& r) { earned.push_back(r.amount); });
    Frames(1);
    EXPECT_TRUE(sdk.EarnReward({"coins", 100}));
    // The ad is still on screen here; the refusal comes from the reward having been given already,
    // and earned therefore holds a single 100.
    EXPECT_FALSE(sdk.EarnReward({"coins", 100}));
    sdk.CloseShownAd();
    Frames(1);
    EXPECT_EQ(earned, std::vector<double>{100});
}

TEST_F(DirectAdSdkTest, ADestroyedAdReportsNothing) {
    auto ad = LoadedInterstitial("inter-a");
    std::vector<std::string> events;
    Listen(*ad, events);
    ad->Show();
    // Destroyed before a frame has run, so the opened report from Show is still on its way and
    // must be dropped, along with those for payment and close.
    ad->Destroy();
    Frames(1);
    EXPECT_FALSE(sdk.EmitPaid("inter-a", {1, "USD"}));
    sdk.CloseShownAd();
    Frames(2);
    EXPECT_TRUE(events.empty());
    EXPECT_FALSE(ad->CanShowAd());
    EXPECT_EQ(sdk.CallsOf("Destroy").size(), 1u);
}

TEST_F(DirectAdSdkTest, ACollapsibleBannerOpensExpandedOnScreenAndThePlayerCollapsesIt) {
    // The third value makes the unit able to serve a collapsible banner. The request has to ask
    // for one as well, as the plain LoadAd({}) further down shows.
    sdk.ScriptLoad("banner-c", DirectLoadScript{true, {}, true, 1});
    auto view = sdk.CreateBannerView(
        "banner-c", AdSize::AnchoredAdaptive(BannerOrientation::Landscape, AdSize::FullWidth),
        AdPosition::Bottom);
    std::vector<std::string> events;
    view->OnLoaded += [&] { sdk.ExecuteInUpdate([&] { events.push_back("loaded"); }); };
    view->OnExpandedOpened += [&] { sdk.ExecuteInUpdate([&] { events.push_back("expanded"); }); };
    view->OnExpandedClosed += [&] { sdk.ExecuteInUpdate([&] { events.push_back("collapsed"); }); };

    // Hiding before the load separates two steps that would otherwise run together: loading makes
    // the banner collapsible, but it expands only once it is visible.
    view->Hide();
    view->LoadAd({{{"collapsible", "bottom"}, {"collapsible_request_id", "1234"}}});
    Frames(2);
    EXPECT_EQ(events, std::vector<std::string>{"loaded"}); // hidden: nothing expands yet
    EXPECT_TRUE(view->IsCollapsible());
    EXPECT_EQ(sdk.CallsOf("BannerView.LoadAd").at(0).extras.at("collapsible_request_id"), "1234");

    view->Show();
    Frames(1);
    EXPECT_EQ(events, (std::vector<std::string>{"loaded", "expanded"}));
    // Banner returns an optional that is empty for a destroyed banner, so its presence is asserted
    // before it is dereferenced.
    ASSERT_TRUE(sdk.Banner("banner-c").has_value());
    EXPECT_TRUE(sdk.Banner("banner-c")->expanded);
    EXPECT_TRUE(sdk.CollapseBanner("banner-c"));
    // The banner is already collapsed, so the call reports false and sends no second "collapsed"
    // event.
    EXPECT_FALSE(sdk.CollapseBanner("banner-c"));
    Frames(1);
    EXPECT_EQ(events, (std::vector<std::string>{"loaded", "expanded", "collapsed"}));

    view->LoadAd({}); // an ordinary request gets an ordinary banner from the same unit
    Frames(2);
    EXPECT_FALSE(view->IsCollapsible());
    EXPECT_TRUE(sdk.Banner("banner-c")->visible);

    view->Destroy();
    EXPECT_FALSE(sdk.Banner("banner-c").has_value());
    // The view object outlives Destroy and can still be asked; it answers as a banner with nothing
    // loaded.
    EXPECT_FALSE(view->IsCollapsible());
}

TEST_F(DirectAdSdkTest, OnlyTheLatestLoadOfABannerAnswers) {
    sdk.ScriptLoad("banner-a", {});
    auto view = sdk.CreateBannerView("banner-a", AdSize::Banner(), AdPosition::Top);
    int loads = 0;
    // Counts the raw reports without going through the executor. The second LoadAd replaces the
    // first, so two requests give one report, and the three frames leave time for a stray second
    // one.
    view->OnLoaded += [&] { ++loads; };
    view->LoadAd({});
    view->LoadAd({});
    Frames(3);
    EXPECT_EQ(loads, 1);
    EXPECT_GT(view->GetHeightInPixels(), 0);
}

// The network keeps no entry for an ad once it is destroyed or dropped: rounds of loading, showing,
// closing and destroying full-screen ads, of banners made and destroyed and of ads dropped without
// a destroy leave the count where one round left it, while the live ad still takes its reports.
TEST_F(DirectAdSdkTest, AdsDestroyedOrDroppedLeaveNoEntryBehind) {
    sdk.ScriptLoad("banner-a", {});
    // Loaded before the rounds and held throughout, so it shows that the clean-up of other ads
    // leaves an ad in use alone.
    auto live = LoadedInterstitial("inter-live");
    ASSERT_TRUE(live);
    size_t afterFirstRound = 0;
    for (int round = 0; round < 50; ++round) {
        auto ad = LoadedInterstitial("inter-a");
        ASSERT_TRUE(ad);
        ad->Show();
        Frames(1);
        ASSERT_TRUE(sdk.CloseShownAd());
        Frames(1);
        ad->Destroy();
        auto banner = sdk.CreateBannerView("banner-a", AdSize::Banner(), AdPosition::Bottom);
        banner->LoadAd({});
        Frames(2);
        banner->Destroy();
        // The returned pointer is discarded, so this ad goes away without a Destroy call, the one
        // path here that depends on the last owner letting go.
        LoadedInterstitial("inter-dropped"); // nobody keeps it
        // The baseline is taken at the end of a full round, when a dropped ad may still be
        // counted. One entry leaked per round would then put the final count 49 above it.
        if (round == 0) afterFirstRound = sdk.TrackedAdCount();
    }
    EXPECT_EQ(sdk.TrackedAdCount(), afterFirstRound);
    EXPECT_LE(sdk.TrackedAdCount(), 2u) << "the live ad and at most the last one dropped";
    EXPECT_TRUE(sdk.Banners().empty());
    std::vector<std::string> events;
    Listen(*live, events);
    EXPECT_TRUE(sdk.EmitPaid("inter-live", {1, "USD"}));
    EXPECT_FALSE(sdk.EmitPaid("inter-a", {1, "USD"}));
    Frames(1);
    EXPECT_EQ(events, std::vector<std::string>{"paid:1USD"});
}
