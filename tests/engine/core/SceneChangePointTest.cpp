// Scene changes take effect at one point of the frame (step 5), never under whoever asked: the
// replaced scenes' objects go in a destroy pass of their own there, and nothing else does.
#include "engine/async/MainThread.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "support/EngineFixture.h"

#include <string>
#include <vector>

using namespace engine;

namespace {

// The usual start-up shape: the first scene's component loads the next scene as it wakes.
struct LoadsNextOnAwake : Behaviour {
    void Awake() override { SceneManager::LoadScene("Next"); }
};
struct AfterIt : Behaviour {};

// Loads a scene from its Update and then goes on using itself.
struct LoadsFromUpdate : Behaviour {
    int updates = 0;
    void Update() override {
        if (updates == 0) SceneManager::LoadScene("Next");
        ++updates;
    }
};

// Records whether another object still stands when its Update runs.
struct Watcher : Behaviour {
    Ref<GameObject> watched;
    std::vector<bool> seen;
    void Update() override { seen.push_back(watched.alive()); }
};

} // namespace

class SceneChangePointTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        SceneManager::RegisterScene("Init", [](Scene&) {
            GameObject::Create("Loader")->AddComponent<LoadsNextOnAwake>();
            GameObject::Create("Sibling")->AddComponent<AfterIt>();
        });
        SceneManager::RegisterScene("Next", [](Scene&) { GameObject::Create("NextRoot"); });
        SceneManager::RegisterScene("Stage", [](Scene&) { GameObject::Create("Player")->AddComponent<LoadsFromUpdate>(); });
        SceneManager::RegisterScene("Popup", [](Scene&) { GameObject::Create("PopupRoot"); });
    }
};

TEST_F(SceneChangePointTest, AnAwakeThatLoadsTheNextSceneLetsItsOwnSceneWakeFirst) {
    SceneManager::LoadScene("Init");
    EXPECT_EQ(SceneManager::GetSceneByName("Init"), nullptr) << "nothing is made under the caller";
    Frames(1);
    Ref<GameObject> sibling(GameObject::Find("Sibling"));
    ASSERT_TRUE(sibling.alive());
    EXPECT_TRUE(sibling->GetComponent<AfterIt>()->Enabled());
    EXPECT_EQ(SceneManager::GetSceneByName("Next"), nullptr);
    Frames(1);
    EXPECT_NE(SceneManager::GetSceneByName("Next"), nullptr) << "found by name in the frame after the call";
    EXPECT_NE(GameObject::Find("NextRoot"), nullptr);
    EXPECT_FALSE(sibling.alive());
    EXPECT_EQ(SceneManager::GetSceneByName("Init"), nullptr);
}

TEST_F(SceneChangePointTest, AnUpdateThatLoadsASceneGoesOnWithItself) {
    auto* kept = GameObject::Create("Kept");
    SceneManager::DontDestroyOnLoad(kept);
    testsupport::LoadSceneNow("Stage");
    Ref<LoadsFromUpdate> player(GameObject::Find("Player")->GetComponent<LoadsFromUpdate>());
    Frames(1); // Start, then the Update that asks for the load and writes to itself after
    ASSERT_TRUE(player.alive());
    EXPECT_EQ(player->updates, 1);
    Frames(1);
    EXPECT_FALSE(player.alive());
    EXPECT_NE(GameObject::Find("NextRoot"), nullptr);
    EXPECT_EQ(GameObject::Find("Kept"), kept) << "the persistent scene is untouched";
}

TEST_F(SceneChangePointTest, AnUnloadDestroysOnlyItsSceneNotWhatAwaitsTheFramesDestroyPass) {
    testsupport::LoadSceneNow("Next");
    testsupport::LoadSceneNow("Popup", LoadSceneMode::Additive);
    auto* doomed = GameObject::Create("Doomed");
    auto* watcher = GameObject::Create("Watcher")->AddComponent<Watcher>();
    watcher->watched = doomed;
    Frames(1);
    // In one frame: step 4 destroys an unrelated object, step 5 completes the popup's unload.
    MainThread::Post([doomed] { Object::Destroy(doomed); });
    auto unload = SceneManager::UnloadSceneAsync("Popup");
    Frames(1);
    EXPECT_TRUE(unload->IsDone());
    EXPECT_EQ(GameObject::Find("PopupRoot"), nullptr);
    ASSERT_FALSE(watcher->seen.empty());
    EXPECT_TRUE(watcher->seen.back()) << "destroyed in the frame's destroy pass, after Update";
    Frames(1);
    EXPECT_FALSE(watcher->seen.back());
}

TEST_F(SceneChangePointTest, ApplyingChangesFromInsideAFrameIsRefused) {
    struct Eager : Behaviour {
        void Update() override {
            SceneManager::LoadScene("Popup");
            SceneManager::ApplyPendingChanges();
        }
    };
    GameObject::Create("Eager")->AddComponent<Eager>();
    Frames(1);
    EXPECT_TRUE(Debug::Contains(LogLevel::Error, "cannot be applied from inside a frame"));
    EXPECT_EQ(SceneManager::GetSceneByName("Popup"), nullptr);
    Frames(1);
    EXPECT_NE(SceneManager::GetSceneByName("Popup"), nullptr);
}
