/*
 * Checks which components a type search returns and in what order, across two loaded scenes and an
 * object kept outside them. Whether the object is active decides a match, not whether the
 * component is enabled. Results follow the scenes in load order, with persistent objects last.
 */
#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {
struct Service : Behaviour {};
} // namespace

class FindTest : public testsupport::EngineTest {};

TEST_F(FindTest, ActiveComponentsAcrossLoadedScenesAndThePersistentOneInOrder) {
    SceneManager::RegisterScene("First", [](Scene&) {
        auto* root = GameObject::Create("Root");
        GameObject::Create("Child", root->GetTransform())->AddComponent<Service>();
        // Switches off the whole object, whereas the next line disables only the component; only
        // this one drops out of the default search.
        GameObject::Create("Off")->AddComponent<Service>()->GetGameObject()->SetActive(false);
        GameObject::Create("Disabled")->AddComponent<Service>()->SetEnabled(false);
    });
    SceneManager::RegisterScene("Second",
                                [](Scene&) { GameObject::Create("Other")->AddComponent<Service>(); });
    testsupport::LoadSceneNow("First");
    auto* kept = GameObject::Create("Kept");
    kept->AddComponent<Service>();
    SceneManager::DontDestroyOnLoad(kept);
    // Additive loading keeps the first scene's objects. Kept was created before Other but is
    // listed after it, because it has left its scene.
    testsupport::LoadSceneNow("Second", LoadSceneMode::Additive);

    auto names = [](const std::vector<Service*>& found) {
        std::vector<std::string> out;
        for (Service* s : found)
            out.push_back(s->GetGameObject()->Name());
        return out;
    };
    EXPECT_EQ(names(FindObjectsOfType<Service>()),
              (std::vector<std::string>{"Child", "Disabled", "Other", "Kept"}));
    EXPECT_EQ(names(FindObjectsOfType<Service>(true)),
              (std::vector<std::string>{"Child", "Off", "Disabled", "Other", "Kept"}));
    EXPECT_EQ(FindObjectOfType<Service>()->GetGameObject()->Name(), "Child");

    // Child goes with its parent. First then holds only the inactive Off, so the default search
    // moves on to Other while the inclusive one stops at Off.
    Object::Destroy(GameObject::Find("Root"));
    Object::Destroy(GameObject::Find("Disabled"));
    Frames(1);
    EXPECT_EQ(FindObjectOfType<Service>()->GetGameObject()->Name(), "Other");
    EXPECT_EQ(FindObjectOfType<Service>(true)->GetGameObject()->Name(), "Off");
}
