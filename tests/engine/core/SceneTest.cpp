#include "engine/async/Task.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {
struct Marker : Behaviour {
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
    SceneManager::LoadScene("Main");
    auto op = SceneManager::LoadSceneAsync("Popup", LoadSceneMode::Additive);
    op->SetAllowSceneActivation(false);
    Frames(5);
    EXPECT_FLOAT_EQ(op->Progress(), 0.9f);
    EXPECT_FALSE(op->IsDone());
    EXPECT_FALSE(SceneManager::IsLoaded("Popup"));
    EXPECT_EQ(GameObject::Find("PopupRoot"), nullptr);
    EXPECT_EQ(Marker::awakes, 0);
    op->SetAllowSceneActivation(true);
    Frames(1);
    EXPECT_TRUE(op->IsDone());
    EXPECT_TRUE(SceneManager::IsLoaded("Popup"));
    EXPECT_NE(GameObject::Find("Popup/PopupRoot"), nullptr);
    EXPECT_EQ(Marker::awakes, 1);
    EXPECT_EQ(SceneManager::GetActiveScene()->Name(), "Main");
}

TEST_F(SceneTest, SingleLoadReplacesScenesButNotPersistentObjects) {
    SceneManager::LoadScene("Main");
    auto* keeper = GameObject::Create("Keeper");
    SceneManager::DontDestroyOnLoad(keeper);
    Ref<GameObject> mainRoot(GameObject::Find("MainRoot"));
    SceneManager::LoadScene("Popup");
    EXPECT_FALSE(mainRoot.alive());
    EXPECT_EQ(GameObject::Find("Keeper"), keeper);
    EXPECT_EQ(SceneManager::GetActiveScene()->Name(), "Popup");
}

TEST_F(SceneTest, UnloadRunsTeardownOverFramesAndUnknownNamesLogAndComplete) {
    SceneManager::LoadScene("Main");
    SceneManager::LoadSceneAsync("Popup", LoadSceneMode::Additive);
    Frames(1);
    auto unload = SceneManager::UnloadSceneAsync("Popup");
    ASSERT_TRUE(unload);
    Frames(1);
    EXPECT_TRUE(unload->IsDone());
    EXPECT_FALSE(SceneManager::IsLoaded("Popup"));
    EXPECT_EQ(SceneManager::UnloadSceneAsync("Popup"), nullptr);

    auto bad = SceneManager::LoadSceneAsync("Nowhere", LoadSceneMode::Additive);
    Frames(1);
    EXPECT_TRUE(bad->IsDone());
    EXPECT_TRUE(Debug::Contains(LogLevel::Error, "Nowhere"));
}

TEST_F(SceneTest, OneNameCanBeLoadedTwiceAndATaskAwaitsTheLoad) {
    SceneManager::LoadScene("Main");
    int loadedEvents = 0;
    SceneManager::SceneLoaded().Add([&](Scene*, LoadSceneMode mode) {
        if (mode == LoadSceneMode::Additive) ++loadedEvents;
    });
    bool done = false;
    [](bool& flag) -> Task<> {
        co_await SceneManager::LoadSceneAsync("Popup", LoadSceneMode::Additive);
        co_await SceneManager::LoadSceneAsync("Popup", LoadSceneMode::Additive);
        flag = true;
    }(done).Forget();
    Frames(4);
    EXPECT_TRUE(done);
    EXPECT_EQ(loadedEvents, 2);
    EXPECT_EQ(SceneManager::SceneCount(), 3);
}
