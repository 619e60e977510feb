/*
 * Checks the two singleton bases: one for components that live on a game object and one for plain
 * classes. For components, scenes with an instance already in place are registered and loaded, and
 * then Instance is asked to find it, make one, or cope with a second. The number of creation
 * warnings in the log tells a found instance from a made one.
 */
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "platform/singleton/SGT.h"
#include "platform/singleton/SGTMB.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

namespace {

using engine::Debug;
using engine::GameObject;
using engine::LogLevel;
using engine::SceneManager;

// Names itself as the template argument, so the base can return and create this exact type.
class PlatformService : public platform::SGTMB<PlatformService> {
public:
    // A mark set on the first instance, to show that a duplicate does not overwrite or replace it.
    int state = 0;
};

// Does nothing itself; its end shows that the whole object was removed, not just the duplicate
// component.
class Passenger : public engine::Behaviour {};

class SingletonBasesTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        SceneManager::RegisterScene("Empty", [](engine::Scene&) {});
    }
    // A scene holding one PlatformService on an object of that name, switched off when asked.
    static void RegisterServiceScene(const std::string& name, bool active, bool keep = true) {
        // Captures by value because the scene is built on a later load, after the arguments are
        // gone.
        SceneManager::RegisterScene(name, [active, keep](engine::Scene&) {
            GameObject* go = GameObject::Create("Service in " + std::string(active ? "on" : "off"));
            go->AddComponent<PlatformService>()->dontDestroyOnLoad = keep;
            go->AddComponent<Passenger>();
            go->SetActive(active);
        });
    }
    static int CreationWarnings() {
        return Debug::Count(LogLevel::Warning, "Create new instance of PlatformService");
    }
};

TEST_F(SingletonBasesTest, InstanceFindsASwitchedOffComponentInsteadOfMakingOne) {
    RegisterServiceScene("Services", false);
    testsupport::LoadSceneNow("Services");
    // Fetched from the scene before Instance is called, because that call moves the object to the
    // persistent scene.
    PlatformService* placed =
        SceneManager::GetSceneByName("Services")->GetRootGameObjects()[0]->GetComponent<PlatformService>();

    EXPECT_EQ(PlatformService::Instance(), placed);
    EXPECT_EQ(CreationWarnings(), 0);
    EXPECT_EQ(placed->GetGameObject()->GetScene(), SceneManager::PersistentScene());
}

TEST_F(SingletonBasesTest, InstanceMakesOneNamedObjectWithOneWarning) {
    testsupport::LoadSceneNow("Empty");
    PlatformService* made = PlatformService::Instance();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->GetGameObject()->Name(), "PlatformService");
    EXPECT_EQ(CreationWarnings(), 1);
    EXPECT_TRUE(PlatformService::IsInstanceExisting());

    // Later frames and calls must return the same object without a second warning.
    Frames(2);
    EXPECT_EQ(PlatformService::Instance(), made);
    EXPECT_EQ(CreationWarnings(), 1);

    // Kept across loads by default.
    testsupport::LoadSceneNow("Empty");
    EXPECT_EQ(PlatformService::Instance(), made);
    EXPECT_EQ(CreationWarnings(), 1);
}

TEST_F(SingletonBasesTest, ASecondInstanceRemovesItsWholeObjectAndLeavesTheFirstAlone) {
    PlatformService* first = PlatformService::Instance();
    first->state = 7;
    RegisterServiceScene("Later", true);
    testsupport::LoadSceneNow("Later", engine::LoadSceneMode::Additive);
    // A Ref can still be asked whether its object is alive after the object is destroyed, which a
    // raw pointer cannot.
    engine::Ref<GameObject> duplicate(SceneManager::GetSceneByName("Later")->GetRootGameObjects()[0]);
    engine::Ref<Passenger> passenger(duplicate->GetComponent<Passenger>());

    // The duplicate is gone once one frame has run.
    Frames(1);
    EXPECT_FALSE(duplicate.alive());
    EXPECT_FALSE(passenger.alive());
    EXPECT_EQ(PlatformService::Instance(), first);
    EXPECT_EQ(first->state, 7);
    // The duplicate's destruction clears the flag although the first instance lives on.
    EXPECT_FALSE(PlatformService::IsInstanceExisting());
}

TEST_F(SingletonBasesTest, AnInstanceNotKeptAcrossLoadsGoesWithItsScene) {
    RegisterServiceScene("Local", true, false);
    testsupport::LoadSceneNow("Local");
    engine::Ref<PlatformService> local(PlatformService::Instance());
    EXPECT_EQ(local->GetGameObject()->GetScene()->Name(), "Local");

    // Loading another scene takes the unkept instance with its own scene.
    testsupport::LoadSceneNow("Empty");
    EXPECT_FALSE(local.alive());
    PlatformService* next = PlatformService::Instance();
    ASSERT_NE(next, nullptr);
    // The first instance was found in the scene and gave no warning, so this one belongs to the
    // replacement.
    EXPECT_EQ(CreationWarnings(), 1);
}

struct Counted {
    Counted() { ++constructed; }
    static inline int constructed = 0;
};

TEST_F(SingletonBasesTest, PlainSingletonIsMadeOnceUntilReset) {
    // The counter is static and is not cleared by an engine reset, so it must start from zero
    // here.
    Counted::constructed = 0;
    Counted& first = platform::SGT<Counted>::Instance();
    EXPECT_EQ(&platform::SGT<Counted>::Instance(), &first);
    EXPECT_EQ(Counted::constructed, 1);

    // Drops the held instance, so the next call constructs a second one.
    engine::Engine::Reset();
    platform::SGT<Counted>::Instance();
    EXPECT_EQ(Counted::constructed, 2);
}

} // namespace
