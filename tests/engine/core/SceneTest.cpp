/*
 * Drives scene loads and unloads through the engine's frames and checks what exists before and
 * after each. A request only queues work; the frame that follows builds or tears down the objects,
 * completes the operation and announces the load. Tests that need a starting scene right away
 * therefore use LoadSceneNow, then make a request and step frames. SetUp registers the two scenes
 * that most tests share, and Marker counts how often a popup's component wakes.
 */
#include "engine/async/Task.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {
struct Marker : Behaviour {
    // Static, so the count can be read while no Marker exists. It also outlives each test, which
    // is why SetUp puts it back to 0.
    static inline int awakes = 0;
    void Awake() override { ++awakes; }
};
} // namespace

class SceneTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Marker::awakes = 0;
        SceneManager::RegisterScene("Popup", [](Scene&) { GameObject::Create("PopupRoot")->AddComponent<Marker>(); });
        SceneManager::RegisterScene("Main", [](Scene&) { GameObject::Create("MainRoot"); });
    }
};

TEST_F(SceneTest, HeldActivationStopsAtNinetyPercentWithoutObjects) {
    testsupport::LoadSceneNow("Main");
    auto op = SceneManager::LoadSceneAsync("Popup", LoadSceneMode::Additive);
    // This has to come before the first frame, because an unheld load of this scene completes in a
    // single frame.
    op->SetAllowSceneActivation(false);
    Frames(5);
    // Five frames are more than the load needs, so a progress of 0.9 means it is waiting for
    // permission and not still working. The scene's builder has not run at this point: there is no
    // root object and no awake.
    EXPECT_FLOAT_EQ(op->Progress(), 0.9f);
    EXPECT_FALSE(op->IsDone());
    EXPECT_FALSE(SceneManager::IsLoaded("Popup"));
    EXPECT_EQ(GameObject::Find("PopupRoot"), nullptr);
    EXPECT_EQ(Marker::awakes, 0);
    op->SetAllowSceneActivation(true);
    Frames(1);
    EXPECT_TRUE(op->IsDone());
    EXPECT_TRUE(SceneManager::IsLoaded("Popup"));
    // The lookup path may start with the scene's name, followed by the root object's.
    EXPECT_NE(GameObject::Find("Popup/PopupRoot"), nullptr);
    EXPECT_EQ(Marker::awakes, 1);
    EXPECT_EQ(SceneManager::GetActiveScene()->Name(), "Main");
}

// A load without steps used to replace the scenes inside the call, under whoever made it; it now
// takes effect at the frame's scene-change point.
TEST_F(SceneTest, SingleLoadReplacesScenesButNotPersistentObjects) {
    testsupport::LoadSceneNow("Main");
    auto* keeper = GameObject::Create("Keeper");
    SceneManager::DontDestroyOnLoad(keeper);
    // A Ref can still be asked whether its object lives after the object is destroyed; a raw
    // pointer would dangle once the frame has run.
    Ref<GameObject> mainRoot(GameObject::Find("MainRoot"));
    SceneManager::LoadScene("Popup");
    EXPECT_TRUE(mainRoot.alive());
    EXPECT_EQ(SceneManager::GetSceneByName("Popup"), nullptr);
    Frames(1);
    EXPECT_NE(SceneManager::GetSceneByName("Popup"), nullptr);
    EXPECT_FALSE(mainRoot.alive());
    EXPECT_EQ(GameObject::Find("Keeper"), keeper);
    EXPECT_EQ(SceneManager::GetActiveScene()->Name(), "Popup");
}

TEST_F(SceneTest, UnloadRunsTeardownOverFramesAndUnknownNamesLogAndComplete) {
    testsupport::LoadSceneNow("Main");
    SceneManager::LoadSceneAsync("Popup", LoadSceneMode::Additive);
    Frames(1);
    auto unload = SceneManager::UnloadSceneAsync("Popup");
    ASSERT_TRUE(unload);
    Frames(1);
    EXPECT_TRUE(unload->IsDone());
    EXPECT_FALSE(SceneManager::IsLoaded("Popup"));
    // The two kinds of unknown name answer differently. Unloading a scene that is not loaded
    // returns null, while loading an unregistered one below returns an operation that completes
    // after logging an error, so code awaiting a load does not hang.
    EXPECT_EQ(SceneManager::UnloadSceneAsync("Popup"), nullptr);

    auto bad = SceneManager::LoadSceneAsync("Nowhere", LoadSceneMode::Additive);
    Frames(1);
    EXPECT_TRUE(bad->IsDone());
    EXPECT_TRUE(Debug::Contains(LogLevel::Error, "Nowhere"));
}

TEST_F(SceneTest, OneNameCanBeLoadedTwiceAndATaskAwaitsTheLoad) {
    testsupport::LoadSceneNow("Main");
    int loadedEvents = 0;
    SceneManager::SceneLoaded().Add([&](Scene*, LoadSceneMode mode) {
        if (mode == LoadSceneMode::Additive) ++loadedEvents;
    });
    bool done = false;
    // The flag is passed as a parameter and not captured. The lambda object dies at the end of
    // this statement while the coroutine is still suspended, so a capture would dangle; the
    // parameter lives in the coroutine's own frame and refers to done, which outlasts the frames
    // run below.
    [](bool& flag) -> Task<> {
        co_await SceneManager::LoadSceneAsync("Popup", LoadSceneMode::Additive);
        co_await SceneManager::LoadSceneAsync("Popup", LoadSceneMode::Additive);
        flag = true;
    }(done).Forget();
    // The second load is requested only after the first has completed, so the two need successive
    // frames; four leave room for both.
    Frames(4);
    EXPECT_TRUE(done);
    EXPECT_EQ(loadedEvents, 2);
    // Main and two separate scenes named Popup: a repeated name adds a scene and does not reuse
    // the loaded one.
    EXPECT_EQ(SceneManager::SceneCount(), 3);
}

TEST_F(SceneTest, EveryLoadIsAnnouncedWithItsModeOnceItsObjectsExist) {
    std::vector<std::string> heard;
    SceneManager::SceneLoaded().Add([&](Scene* scene, LoadSceneMode mode) {
        // The roots are read inside the handler, so an announcement made before the scene's
        // objects exist would leave the word empty in the list and fail the comparison.
        const bool rootThere = !scene->GetRootGameObjects().empty();
        heard.push_back(scene->Name() + (mode == LoadSceneMode::Single ? " single" : " additive") +
                        (rootThere ? "" : " empty"));
    });
    testsupport::LoadSceneNow("Main");
    testsupport::LoadSceneNow("Popup", LoadSceneMode::Additive);
    SceneManager::LoadSceneAsync("Main", LoadSceneMode::Single);
    EXPECT_EQ(heard.size(), 2u) << "an asynchronous load is announced when it completes";
    Frames(1);
    EXPECT_EQ(heard, (std::vector<std::string>{"Main single", "Popup additive", "Main single"}));
    // The last single load replaced both the earlier Main and the additive Popup, leaving just the
    // new Main.
    EXPECT_EQ(SceneManager::SceneCount(), 1);
}

TEST_F(SceneTest, TheActiveSceneListsItsRootsInOrderAndObjectsKnowTheirScene) {
    SceneManager::RegisterScene("Three", [](Scene&) {
        GameObject::Create("A");
        auto* b = GameObject::Create("B");
        // Child hangs under B, so it must not appear among the roots below.
        GameObject::Create("Child", b->GetTransform());
        GameObject::Create("C");
    });
    testsupport::LoadSceneNow("Three");
    testsupport::LoadSceneNow("Main", LoadSceneMode::Additive);
    Scene* active = SceneManager::GetActiveScene();
    ASSERT_EQ(active->Name(), "Three") << "an additive load leaves the active scene alone";
    // An object created without a parent joins the active scene, here Three and not the later
    // loaded Main, and is listed after the roots already there.
    auto* made = GameObject::Create("D");
    std::vector<std::string> roots;
    for (GameObject* root : active->GetRootGameObjects())
        roots.push_back(root->Name());
    EXPECT_EQ(roots, (std::vector<std::string>{"A", "B", "C", "D"}));

    // Changing the active scene redirects objects created from now on; D, made earlier, still
    // belongs to a loaded scene.
    ASSERT_TRUE(SceneManager::SetActiveScene(SceneManager::GetSceneByName("Main")));
    EXPECT_EQ(GameObject::Create("E")->GetScene()->Name(), "Main");
    Scene* scene = made->GetScene();
    ASSERT_NE(scene, nullptr);
    EXPECT_TRUE(scene->IsLoaded());
    // The persistent scene is refused as the active one.
    EXPECT_FALSE(SceneManager::SetActiveScene(SceneManager::PersistentScene()));
}
