/*
 * Drives additive loading, unloading, held preloads and per-scene data through SceneProvider,
 * stepping frames by hand so that a test can look at a task before and after it completes. The
 * registered scenes share one builder, which makes a root named after the scene with an Awakened
 * component. Finding that root, or reading the shared counter, shows whether a scene's objects
 * have been built and not just requested. Each test starts with InitScene already loaded.
 */
#include "game/core/wrappers/SceneProvider.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "game/core/const/SceneConst.h"
#include "support/EngineFixture.h"

#include <vector>

using engine::Debug;
using engine::GameObject;
using engine::LogLevel;
using engine::SceneManager;
using namespace Kelu::Common::SceneManagement;

namespace {
struct Awakened : engine::Behaviour {
    static inline int count = 0;
    void Awake() override { ++count; }
};

void Popup(engine::Scene& scene) {
    GameObject::Create(scene.Name() + " Root")->AddComponent<Awakened>();
}
} // namespace

class SceneProviderTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The counter is static and would carry over from earlier tests, so it is zeroed before
        // InitScene is loaded below. That load then brings it to 1, the value the tests start
        // from.
        Awakened::count = 0;
        for (const char* name : {SceneConst::InitScene, SceneConst::GamePlayScene, SceneConst::SettingScene,
                                 SceneConst::RatingScene, SceneConst::DailyRewardScene})
            SceneManager::RegisterScene(name, Popup);
        testsupport::LoadSceneNow(SceneConst::InitScene);
    }
    // Counts by name because the same scene can be open twice, which a yes-or-no IsLoaded cannot
    // show. An entry that is listed but not yet loaded is left out.
    static int LoadedCount(const std::string& name) {
        int n = 0;
        for (engine::Scene* s : SceneManager::AllLoadedScenes(false))
            if (s->Name() == name && s->IsLoaded()) ++n;
        return n;
    }
};

TEST_F(SceneProviderTest, AddLoadsAdditivelyAndCompletesWhenTheSceneIsLoaded) {
    auto add = SceneProvider::Add(SceneConst::DailyRewardScene);
    EXPECT_FALSE(add.IsDone());
    Frames(1);
    EXPECT_TRUE(add.IsCompletedSuccessfully());
    EXPECT_TRUE(SceneManager::IsLoaded("DailyReward"));
    EXPECT_TRUE(SceneManager::IsLoaded("InitScene"));
    EXPECT_EQ(SceneManager::GetActiveScene()->Name(), "InitScene");
}

TEST_F(SceneProviderTest, TwoAddsWithoutAwaitingLoadTwiceAndAnAddAfterTheLoadOnlyWarns) {
    auto first = SceneProvider::Add("Setting");
    // The first load has not finished, so the check for a loaded scene does not hold this one back
    // and two copies open. The third request comes after the frame, meets the check, completes at
    // once and leaves the count at 2.
    auto second = SceneProvider::Add("Setting");
    Frames(1);
    EXPECT_TRUE(first.IsDone() && second.IsDone());
    EXPECT_EQ(LoadedCount("Setting"), 2);
    EXPECT_FALSE(Debug::Contains(LogLevel::Warning, "Scene Setting already loaded."));

    auto third = SceneProvider::Add("Setting");
    EXPECT_TRUE(third.IsDone());
    EXPECT_TRUE(Debug::Contains(LogLevel::Warning, "Scene Setting already loaded."));
    Frames(1);
    EXPECT_EQ(LoadedCount("Setting"), 2);
}

TEST_F(SceneProviderTest, CloseUnloadsOverAFrameAndClosingWhatIsNotOpenOnlyWarns) {
    auto notOpen = SceneProvider::Close("Rating");
    EXPECT_TRUE(notOpen.IsCompletedSuccessfully());
    EXPECT_TRUE(Debug::Contains(LogLevel::Warning, "Scene Rating is not loaded."));

    SceneProvider::Add("Rating");
    Frames(1);
    // A Ref can still be asked whether its object is alive after the unload has destroyed it,
    // which a raw pointer could not answer.
    engine::Ref<GameObject> root(GameObject::Find("Rating Root"));
    auto close = SceneProvider::Close("Rating");
    EXPECT_FALSE(close.IsDone());
    Frames(1);
    EXPECT_TRUE(close.IsCompletedSuccessfully());
    EXPECT_FALSE(SceneManager::IsLoaded("Rating"));
    EXPECT_FALSE(root.alive());
}

TEST_F(SceneProviderTest, GamePlayIsPreloadedHeldAtNinetyPercentThenActivated) {
    // Three steps spread the load over three frames: the preload is still pending after two and
    // completes at the third, with its operation held at 0.9.
    SceneManager::SetLoadSteps("GamePlay", 3);
    auto preload = SceneProvider::Preload(SceneConst::GamePlayScene);
    Frames(2);
    EXPECT_FALSE(preload.IsDone());
    Frames(1);
    ASSERT_TRUE(preload.IsCompletedSuccessfully());
    auto op = preload.Result();
    ASSERT_TRUE(op);
    EXPECT_FLOAT_EQ(op->Progress(), 0.9f);
    EXPECT_TRUE(Debug::Contains(LogLevel::Info, "Scene GamePlay preloaded (waiting for activation)"));

    // More frames do not move a held load on: no root exists and the count is still 1, from
    // InitScene. After Activate, one frame finishes it and the count becomes 2.
    Frames(5);
    EXPECT_FALSE(op->IsDone());
    EXPECT_EQ(GameObject::Find("GamePlay Root"), nullptr);
    EXPECT_EQ(Awakened::count, 1);

    SceneProvider::Activate(op);
    Frames(1);
    ASSERT_TRUE(op->IsDone());
    ASSERT_NE(GameObject::Find("GamePlay Root"), nullptr);
    EXPECT_EQ(Awakened::count, 2);
    // An additive load leaves InitScene the active scene, so GamePlay is made active by hand
    // before InitScene is closed.
    ASSERT_TRUE(SceneManager::SetActiveScene(SceneManager::GetSceneByName("GamePlay")));
    auto closeInit = SceneProvider::Close(SceneConst::InitScene);
    Frames(1);
    EXPECT_TRUE(closeInit.IsDone());
    EXPECT_EQ(SceneManager::GetActiveScene()->Name(), "GamePlay");
    EXPECT_FALSE(SceneManager::IsLoaded("InitScene"));
}

TEST_F(SceneProviderTest, PreloadingALoadedSceneGivesNone) {
    auto withWarning = SceneProvider::Preload("InitScene");
    ASSERT_TRUE(withWarning.IsDone());
    EXPECT_EQ(withWarning.Result(), nullptr);
    EXPECT_EQ(Debug::Count(LogLevel::Warning, "Scene InitScene is already loaded."), 1);

    // SceneLoader gives the same empty result but logs nothing, so the count stays at the 1 that
    // the SceneProvider call left.
    auto silent = SceneLoader::Preload("InitScene");
    ASSERT_TRUE(silent.IsDone());
    EXPECT_EQ(silent.Result(), nullptr);
    EXPECT_EQ(Debug::Count(LogLevel::Warning, "Scene InitScene is already loaded."), 1);
    // A preload of a loaded scene yields a null operation, and a caller may pass it straight on:
    // this call has to return without failing.
    SceneProvider::Activate(nullptr);
}

TEST_F(SceneProviderTest, ACancelledPreloadFailsWhileTheEnginesLoadGoesOn) {
    SceneManager::SetLoadSteps("GamePlay", 4);
    engine::CancellationTokenSource source;
    auto preload = SceneProvider::Preload("GamePlay", engine::LoadSceneMode::Additive, source.Token());
    Frames(1);
    // Cancelling ends the caller's wait: one frame later the task is cancelled and Result throws.
    // The later frames go past the load's four steps, yet the scene is not loaded, as Activate was
    // not called.
    source.Cancel();
    Frames(1);
    EXPECT_TRUE(preload.IsCanceled());
    EXPECT_THROW(preload.Result(), engine::OperationCanceledException);
    EXPECT_FALSE(Debug::Contains(LogLevel::Info, "Scene GamePlay preloaded (waiting for activation)"));
    Frames(4);
    EXPECT_FALSE(SceneManager::IsLoaded("GamePlay"));
}

TEST_F(SceneProviderTest, LoadWithProgressReportsScaledProgressAndStopsHeldAtReady) {
    SceneManager::SetLoadSteps("GamePlay", 3);
    std::vector<float> reported;
    int ready = 0;
    auto load = SceneProvider::LoadWithProgress(
        "GamePlay", SceneLoader::ProgressCallback([&](float p) { reported.push_back(p); }),
        SceneLoader::ReadyCallback([&] { ++ready; }), engine::LoadSceneMode::Additive);
    Frames(6);
    ASSERT_TRUE(load.IsCompletedSuccessfully());
    ASSERT_EQ(reported.size(), 4u);
    // The reports are scaled so that the point where the load is held counts as complete: 0.9 /
    // 0.9 = 1. Three steps give thirds, with a 0 at the start, and the frames beyond them add no
    // further report.
    const float expected[] = {0.0f, 1.0f / 3, 2.0f / 3, 1.0f};
    for (size_t i = 0; i < reported.size(); ++i)
        EXPECT_NEAR(reported[i], expected[i], 1e-5f) << i;
    EXPECT_EQ(ready, 1);
    EXPECT_FALSE(load.Result()->IsDone());
    EXPECT_EQ(GameObject::Find("GamePlay Root"), nullptr);
}

TEST_F(SceneProviderTest, SceneDataLivesFromAddUntilClose) {
    SceneProvider::Add("DailyReward", std::string("day 3"));
    Frames(1);
    EXPECT_TRUE(SceneProvider::HasData("DailyReward"));
    EXPECT_EQ(SceneProvider::GetData<std::string>("DailyReward"), "day 3");
    // Asking for another type than the stored one throws the same exception type as asking for
    // data that is not there.
    EXPECT_THROW(SceneProvider::GetData<int>("DailyReward"), engine::NullReferenceException);

    // No frame is stepped after this call, so the data has to be gone once Close has been called,
    // not when the unload finishes.
    SceneProvider::Close("DailyReward");
    try {
        SceneProvider::GetData<std::string>("DailyReward");
        ADD_FAILURE() << "no exception";
    } catch (const engine::NullReferenceException& e) {
        EXPECT_STREQ(e.what(), "No data found for scene: DailyReward");
    }

    // A scene added without data has none to read: GetData throws rather than giving back a
    // default string.
    SceneProvider::Add("Setting");
    EXPECT_FALSE(SceneProvider::HasData("Setting"));
    EXPECT_THROW(SceneProvider::GetData<std::string>("Setting"), engine::NullReferenceException);
}
