/*
 * Dirties the state of many engine modules through their public calls, resets the engine once, and
 * checks each module against its starting state. The middle part runs no frame, so the routine,
 * the task, the posted call and the tween are all still waiting when the reset comes. The closing
 * part then runs frames again, to show that none of the old work or listeners comes back while the
 * registered scene and asset factory still work. A module that gains process-wide state needs a
 * line on both sides of the reset.
 */
#include "engine/assets/AssetLoader.h"
#include "engine/async/MainThread.h"
#include "engine/async/Routine.h"
#include "engine/async/Scheduler.h"
#include "engine/async/Task.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/net/ScriptedHttp.h"
#include "engine/platform/Application.h"
#include "engine/platform/Random.h"
#include "engine/platform/Vibration.h"
#include "engine/platform/WallClock.h"
#include "engine/render/Screen.h"
#include "engine/render/SortingLayers.h"
#include "engine/sdk/ads/ScriptedDirectAdSdk.h"
#include "engine/sdk/ads/ScriptedMediationSdk.h"
#include "engine/sdk/analytics/LocalAnalytics.h"
#include "engine/sdk/attribution/RecordingAttribution.h"
#include "engine/sdk/interop/JavaInterop.h"
#include "engine/sdk/remoteconfig/LocalRemoteConfig.h"
#include "engine/sdk/review/ScriptedReview.h"
#include "engine/tween/Tweens.h"
#include "support/EngineFixture.h"

#include <chrono>

using namespace engine;
using namespace engine::sdk;

namespace {
struct Looper : Behaviour {};

// Never finishes by itself, so if the handle reads as stopped, something else must have ended it.
Routine Forever() {
    for (;;)
        co_await WaitForNextFrame{};
}

// The flag belongs to the test body, so it stays valid for as long as a task that wrongly survived
// could write to it.
Task<> AfterALongDelay(bool& resumed) {
    co_await DelayAsync(1000);
    resumed = true;
}
} // namespace

class ResetTest : public testsupport::EngineTest {};

// Every piece of process-wide state a test can leave behind, dirtied through the modules' own calls, and
// what each must look like once the engine has been reset. Registrations (scenes, templates, asset types)
// are code and stay.
TEST_F(ResetTest, EngineResetLeavesNoModuleStateBehind) {
    // Scenes, objects, resources, clocks, the log.
    SceneManager::RegisterScene("Level", [](Scene&) { GameObject::Create("Root")->AddComponent<Looper>(); });
    testsupport::LoadSceneNow("Level");
    // Held as a Ref because the reset destroys the object, and the test then has to ask whether it
    // is gone.
    Ref<GameObject> root(GameObject::Find("Root"));
    auto* kept = GameObject::Create("Kept");
    SceneManager::DontDestroyOnLoad(kept);
    Ref<GameObject> keptRef(kept);
    int loadsHeard = 0;
    // Added after "Level" has already loaded, so the count starts at 0 and only a later load could
    // raise it.
    SceneManager::SceneLoaded().Add([&](Scene*, LoadSceneMode) { ++loadsHeard; });
    SceneManager::SetLoadSteps("Level", 5);
    // Five load steps and a refused activation keep this load unfinished, so the reset meets a
    // scene load under way.
    SceneManager::LoadSceneAsync("Level", LoadSceneMode::Additive)->SetAllowSceneActivation(false);
    int settingsMade = 0;
    Resources::Register("Settings", [&] {
        ++settingsMade;
        return std::make_shared<DataAsset>();
    });
    // The Ref is made from a raw pointer and shares no ownership, so the test does not itself keep
    // the asset alive. Holding the shared pointer would make the later check fail.
    Ref<Object> settings(Resources::LoadObject("Settings").get());
    Time::SetTimeScale(0.5f);
    // Has to come before the pause, since paused frames do not run and the clocks would stay at
    // zero.
    Frames(3);
    Engine::SimulatePause(true);
    Engine::SimulateQuit();
    Debug::LogWarning("left behind");

    // Routines, tasks, waits, the main-thread queue.
    RoutineHandle routine = root->GetComponent<Looper>()->StartRoutine(Forever());
    bool taskResumed = false;
    // Forget lets the task go on with nobody awaiting it, so the test has only the flag to tell
    // whether it resumed.
    AfterALongDelay(taskResumed).Forget();
    bool posted = false;
    MainThread::Post([&] { posted = true; });

    // The machine.
    Application::SetInternetReachability(NetworkReachability::NotReachable);
    Application::OpenURL("https://example.test/");
    Application::SetTargetFrameRate(60);
    Application::SetIsAndroid(true);
    Application::SetIsEditorOnWindows(true);
    Application::SetContentPath("/nowhere");
    // Three equal draws, none of which is used before the reset, so leftovers would be easy to
    // recognise in the check below.
    Random::ScriptInts({7, 7, 7});
    // A default time point is the clock's epoch, decades away from the real time it is compared
    // with later.
    WallClock::SetUtcNow(std::chrono::system_clock::time_point{});
    WallClock::SetToday(LocalDate{2000, 1, 1, 1});
    Vibration::Vibrate(5000);

    // Loaders and stand-ins.
    AssetLoader::RegisterAsset("Memory/Asset", std::make_shared<DataAsset>());
    AssetLoader::SetFailure("Memory/Broken", true);
    // The handle stays in scope across the reset, so the zero reference count below must come from
    // the reset and not from the handle being released.
    auto handle = AssetLoader::LoadAssetAsync<DataAsset>("Memory/Asset");
    ScriptedHttp::Instance().RespondText("https://example.test/a.txt", "a");
    WebRequest::Get("https://example.test/a.txt")->SendWebRequest();
    RecordingAttribution::Instance().Track(AdRevenue("applovin_max_sdk"));
    ScriptedReview::Instance().RequestReviewFlow();
    LocalAnalytics::Instance().LogEvent("dirty");
    JavaClass("org.example.Plugin").CallStatic("ping");
    ScriptedMediationSdk::Instance().InitializeSdk();
    ScriptedDirectAdSdk::Instance().Initialize([] {});
    LocalRemoteConfig::Instance().FetchAsync(std::chrono::seconds(0)).Forget();

    // The modules of the interface, drawing and input.
    Screen::SetResolution(100, 200);
    SortingLayers::Add("Top");
    Input::SimulateTouchDown(0, {1, 1});
    Tweens::DelayedCall(1000, [] {});

    Engine::Reset();
    // Points the data path at the fixture's own directory again, so nothing after the reset
    // depends on what the reset left there.
    Application::SetPersistentDataPath(dataDir.string());

    EXPECT_FALSE(root.alive());
    EXPECT_FALSE(keptRef.alive()) << "the persistent scene goes too";
    EXPECT_TRUE(SceneManager::AllLoadedScenes(true).empty());
    EXPECT_EQ(SceneManager::GetActiveScene(), nullptr);
    EXPECT_TRUE(SceneManager::SceneLoaded().Empty());
    EXPECT_FALSE(settings.alive()) << "a loaded data asset is let go of";
    // The clocks are read before any new frame runs, which is why exact zeros can be expected.
    EXPECT_EQ(Time::FrameCount(), 0);
    EXPECT_EQ(Time::CurrentTime(), 0);
    EXPECT_EQ(Time::RealtimeSinceStartup(), 0);
    EXPECT_EQ(Time::TimeScale(), 1);
    EXPECT_FALSE(Engine::IsPaused());
    EXPECT_FALSE(Engine::IsQuitting());
    EXPECT_TRUE(Debug::Entries().empty());

    EXPECT_FALSE(routine.IsRunning());
    // Covers both the routine's wait for the next frame and the task's long delay.
    EXPECT_EQ(detail::PendingWaits(), 0u);
    EXPECT_EQ(MainThread::Drain(), 0);

    EXPECT_EQ(Application::InternetReachability(), NetworkReachability::ReachableViaLocalAreaNetwork);
    EXPECT_TRUE(Application::OpenedUrls().empty());
    EXPECT_EQ(Application::TargetFrameRate(), -1);
    EXPECT_FALSE(Application::IsAndroid());
    EXPECT_FALSE(Application::IsEditorOnWindows());
    EXPECT_EQ(Application::ContentPath(), DRESSUP_CONTENT_DIR);
    // Drawn from about a billion values, so three sevens in a row by chance are practically
    // impossible. The check joins them with "and", so a single genuine 7 does not fail the test.
    const int draws[] = {Random::Range(0, 1 << 30), Random::Range(0, 1 << 30), Random::Range(0, 1 << 30)};
    EXPECT_FALSE(draws[0] == 7 && draws[1] == 7 && draws[2] == 7) << "no scripted draws are left";
    // The engine clock must follow the system clock again. A minute of tolerance covers the time
    // between the two readings and is still far too small for the epoch set above to pass.
    EXPECT_LT(std::chrono::abs(WallClock::UtcNow() - std::chrono::system_clock::now()),
              std::chrono::minutes(1));
    EXPECT_NE(WallClock::Today().year, 2000);
    EXPECT_TRUE(Vibration::Records().empty());
    EXPECT_FALSE(Vibration::IsVibrating());

    EXPECT_EQ(AssetLoader::RequestCount("Memory/Asset"), 0);
    EXPECT_EQ(AssetLoader::ReferenceCount("Memory/Asset"), 0);
    EXPECT_TRUE(ScriptedHttp::Instance().RequestedUrls().empty());
    EXPECT_TRUE(RecordingAttribution::Instance().Tracked().empty());
    EXPECT_EQ(ScriptedReview::Instance().RequestCount(), 0);
    EXPECT_TRUE(LocalAnalytics::Instance().Events().empty());
    EXPECT_TRUE(JavaInterop::Calls().empty());
    EXPECT_TRUE(ScriptedMediationSdk::Instance().Calls().empty());
    EXPECT_TRUE(ScriptedDirectAdSdk::Instance().Calls().empty());
    EXPECT_TRUE(LocalRemoteConfig::Instance().FetchRequests().empty());

    EXPECT_EQ(Screen::Width(), Screen::DefaultWidth);
    EXPECT_EQ(Screen::Height(), Screen::DefaultHeight);
    EXPECT_FALSE(SortingLayers::Exists("Top"));
    EXPECT_EQ(Input::TouchCount(), 0);
    EXPECT_EQ(Tweens::ActiveCount(), 0);

    // What was waiting never comes back, and what was set for tests no longer holds.
    Frames(2);
    EXPECT_FALSE(taskResumed);
    EXPECT_FALSE(posted);
    EXPECT_EQ(loadsHeard, 0);
    auto load = SceneManager::LoadSceneAsync("Level", LoadSceneMode::Additive);
    // One frame is enough only if the five scripted steps are forgotten.
    Frames(1);
    EXPECT_TRUE(load->IsDone()) << "the scripted load steps are gone, the registration is not";
    // This time a load did complete, so a zero shows that the old listener is gone and not merely
    // that nothing was loaded.
    EXPECT_EQ(loadsHeard, 0);
    EXPECT_EQ(Resources::LoadObject("Settings") != nullptr, true);
    // The factory ran once before the reset and once now. A count of 1 would mean that the old
    // asset was still being handed out.
    EXPECT_EQ(settingsMade, 2) << "the asset loads afresh";
}
