/*
 * Tests a scene loader that can wrap a load in a transition animation. An animated load covers the
 * screen, starts loading, announces the exit of the old scene, calls the caller's callback,
 * uncovers and finally reports the scene as ready. Scripted animations and event handlers append
 * to one shared list, and the tests compare that list to check the order. Spawned animations stay
 * in the manager's list and are reused by class.
 */
#include "studio/loadscene/LoadSceneManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/tween/Tweens.h"
#include "studio/loadscene/TransitionContent.h"
#include "support/EngineFixture.h"

#include <string>
#include <vector>

using namespace engine;
using Kelu::Common::AnimLoadSceneBase;
using Kelu::Common::LoadSceneManager;

namespace {

// Global so that handlers without captures can write to it; SetUp empties it, because it outlives
// each fixture.
std::vector<std::string> events;

// Takes a frame to cover the screen and two tenths of a second to uncover it.
class CurtainAnim : public AnimLoadSceneBase {
public:
    void BeforeLoad(const std::string& scene, std::function<void()> onComplete) override {
        // Logged inside the call, while completion comes from a later frame, so the list shows
        // whether the manager really waits for the animation.
        events.push_back("cover " + scene);
        Tweens::DelayedCall(0, std::move(onComplete), false).SetLink(this);
    }
    void StartLoad(const std::string& scene) override { events.push_back("start " + scene); }
    void UpdateLoad(float) override { ++updates; }
    void EndLoad(const std::string& scene, std::function<void()> onComplete) override {
        events.push_back("uncover " + scene);
        Tweens::DelayedCall(0.2f, std::move(onComplete), false).SetLink(this);
    }
    int updates = 0;
};

// Behaves the same but is a class of its own, which is what makes the manager spawn a second
// animation for it.
class OtherAnim : public CurtainAnim {};

class LoadSceneManagerTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        events.clear();
        Kelu::Common::RegisterTransitionContent();
        SceneManager::RegisterScene("Lobby", [](Scene&) { GameObject::Create("Lobby root"); });
        SceneManager::RegisterScene("Chapter", [](Scene&) { GameObject::Create("Chapter root"); });
        // Loaded before the handlers below are added, so this load leaves no entries and each test
        // starts in Lobby with an empty list.
        testsupport::LoadSceneNow("Lobby");
        Resources::RegisterTemplate("Curtain A", [](GameObject& root) { root.AddComponent<CurtainAnim>(); });
        Resources::RegisterTemplate("Curtain B", [](GameObject& root) { root.AddComponent<CurtainAnim>(); });
        Resources::RegisterTemplate("Other", [](GameObject& root) { root.AddComponent<OtherAnim>(); });
        // Without an animation component on its root, this template gives the manager nothing to
        // play.
        Resources::RegisterTemplate("Broken", [](GameObject&) {});
        LoadSceneManager::OnSceneReady.Add(+[](std::string s) { events.push_back("ready " + s); });
        LoadSceneManager::BeforeExitScene.Add(+[] { events.push_back("exit"); });
        LoadSceneManager::OnLoadingScene.Add(+[] { events.push_back("halfway"); });
    }
    static TemplateRef<AnimLoadSceneBase> Anim(const std::string& name) {
        return Resources::LoadTemplate<AnimLoadSceneBase>(name);
    }
    static void Note(const std::string& what) { events.push_back(what); }
};

} // namespace

// The engine's load without steps takes effect at the frame's scene-change point (it used to replace
// the scene inside the call): the scene is there from the next frame on.
TEST_F(LoadSceneManagerTest, APlainLoadReplacesTheSceneByTheNextFrameAndNeverCallsOnDone) {
    auto& manager = LoadSceneManager::Instance();
    manager.LoadScene(
        "Chapter", {}, [] { Note("done"); }, LoadSceneManager::LoadType::Default);
    Frames(1);
    EXPECT_EQ(manager.CurrentScene(), "Chapter");
    Frames(5);
    EXPECT_EQ(events, (std::vector<std::string>{"exit"}));
}

TEST_F(LoadSceneManagerTest, AnAnimatedLoadRunsItsStagesInOrder) {
    // Four steps spread the load over several frames. That gives the halfway event a chance to
    // fire and UpdateLoad several calls; a load without steps skips halfway.
    SceneManager::SetLoadSteps("Chapter", 4);
    auto& manager = LoadSceneManager::Instance();
    manager.LoadScene("Chapter", Anim("Curtain A"), [] { Note("done"); });
    Frames(10, 0.1f);
    // The caller's callback runs while the screen is still covered, before uncovering begins.
    // Ready comes last, once the 0.2 s of uncovering are over.
    std::vector<std::string> expected = {"cover Chapter", "start Chapter",   "exit",         "halfway",
                                         "done",          "uncover Chapter", "ready Chapter"};
    EXPECT_EQ(events, expected);
    EXPECT_EQ(manager.LastScene, "Lobby");
    EXPECT_EQ(manager.CurrentScene(), "Chapter");
    ASSERT_EQ(manager.listAnim.size(), 1u);
    EXPECT_GE(static_cast<CurtainAnim*>(manager.listAnim[0].get())->updates, 3);
}

TEST_F(LoadSceneManagerTest, AQuickLoadNeverReportsHalfwayAndReadyWaitsForTheAnimation) {
    auto& manager = LoadSceneManager::Instance();
    manager.LoadScene("Chapter", Anim("Curtain A"));
    // Two frames cover and load. The next two supply the 0.2 s that uncovering takes, and ready
    // must not come before them.
    Frames(2, 0.1f);
    EXPECT_EQ(events.back(), "uncover Chapter");
    Frames(2, 0.1f);
    EXPECT_EQ(events.back(), "ready Chapter");
    EXPECT_EQ(std::count(events.begin(), events.end(), "halfway"), 0);
}

TEST_F(LoadSceneManagerTest, TemplatesOfOneAnimationClassShareOneSpawnedAnimation) {
    auto& manager = LoadSceneManager::Instance();
    manager.LoadScene("Chapter", Anim("Curtain A"));
    // Lets the load finish, uncovering included, before the next one is requested.
    Frames(6, 0.1f);
    // A different template with the same animation class, so the animation spawned for Curtain A
    // serves again and the list stays at one.
    manager.LoadScene("Lobby", Anim("Curtain B"));
    Frames(6, 0.1f);
    EXPECT_EQ(manager.listAnim.size(), 1u);
    manager.LoadScene("Chapter", Anim("Other"));
    Frames(6, 0.1f);
    EXPECT_EQ(manager.listAnim.size(), 2u);
    manager.RemoveAllAnimObj();
    Frames(1);
    EXPECT_TRUE(manager.listAnim.empty());
}

TEST_F(LoadSceneManagerTest, AnAnimationThatCannotSpawnIsLoggedAndTheLoadGoesOn) {
    auto& manager = LoadSceneManager::Instance();
    // The load goes on without cover or uncover stages, yet still calls the callback and reports
    // ready, unlike a plain load of type Default.
    manager.LoadScene("Chapter", Anim("Broken"), [] { Note("done"); });
    EXPECT_TRUE(Debug::Contains(LogLevel::Error, "Cannot spawn anim"));
    Frames(3, 0.1f);
    EXPECT_EQ(events, (std::vector<std::string>{"exit", "done", "ready Chapter"}));
    EXPECT_TRUE(manager.listAnim.empty());
    EXPECT_EQ(manager.CurrentScene(), "Chapter");
}

TEST_F(LoadSceneManagerTest, ReportsEveryLoadOnceItExistsAdditiveOnesToo) {
    std::vector<std::string> loaded;
    LoadSceneManager::OnLoadSceneDone.Add([&](std::string s) { loaded.push_back(s); });
    // With no manager yet, nobody passes this load on, and it is not reported afterwards either:
    // the final list holds just the two later loads.
    testsupport::LoadSceneNow("Chapter", LoadSceneMode::Additive);
    EXPECT_TRUE(loaded.empty()) << "subscribing does not make the manager";
    LoadSceneManager::Instance();
    testsupport::LoadSceneNow("Chapter", LoadSceneMode::Additive);
    SceneManager::LoadSceneAsync("Lobby", LoadSceneMode::Additive);
    Frames(2);
    EXPECT_EQ(loaded, (std::vector<std::string>{"Chapter", "Lobby"}));
}
