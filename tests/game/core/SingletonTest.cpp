/*
 * Checks which object Singleton's Instance settles on: an active component in the open scene is
 * used where it stands, and without one a new object is made in the persistent scene. The
 * registered scenes differ in how many CoinControllers they hold and whether these are active, so
 * a test loads its scene before the first read, whose answer is then kept. Destroying an instance
 * closes the type to further reads until Engine::Reset.
 */
#include "game/core/singleton/Singleton.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "support/EngineFixture.h"

using engine::Debug;
using engine::GameObject;
using engine::LogLevel;
using engine::SceneManager;

namespace feedback {
// Shares its bare name with a type in lookalike further down: two distinct types whose objects are
// named alike.
struct VibrationController : Singleton<VibrationController> {};
} // namespace feedback

namespace {

struct CoinController : Singleton<CoinController> {};

// Reads its own Instance while it is being made, as a service's Awake may.
struct SelfReader : Singleton<SelfReader> {
    engine::Ref<SelfReader> seenInAwake;
    // This read happens before the outer Instance call has returned, so it has to find the
    // component being made instead of making a second one.
    void Awake() override { seenInAwake = Instance(); }
};

const char* const DestroyedWarning =
    "[Singleton] Instance 'CoinController' already destroyed on application quit. Won't create again.";
const char* const DuplicateError =
    "[Singleton] Something went really wrong! More than 1 singleton of type CoinController exists.";

} // namespace

class SingletonTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        SceneManager::RegisterScene("Lobby", [](engine::Scene&) { GameObject::Create("Backdrop"); });
        SceneManager::RegisterScene("WithWallet", [](engine::Scene&) {
            GameObject::Create("Wallet")->AddComponent<CoinController>();
        });
        SceneManager::RegisterScene("TwoWallets", [](engine::Scene&) {
            GameObject::Create("Wallet A")->AddComponent<CoinController>();
            GameObject::Create("Wallet B")->AddComponent<CoinController>();
        });
        SceneManager::RegisterScene("SleepingWallet", [](engine::Scene&) {
            auto* go = GameObject::Create("Wallet");
            // The component is added first and its object switched off afterwards, so it exists
            // but is inactive. Instance has to pass over it and make its own.
            go->AddComponent<CoinController>();
            go->SetActive(false);
        });
    }
};

TEST_F(SingletonTest, WithoutAnActiveOneItMakesAnObjectThatOutlivesSceneChanges) {
    testsupport::LoadSceneNow("SleepingWallet");
    auto made = CoinController::Instance();
    ASSERT_TRUE(made);
    EXPECT_EQ(made->GetGameObject()->Name(), "(singleton) CoinController");
    EXPECT_EQ(made->GetGameObject()->GetScene(), SceneManager::PersistentScene());

    // The new scene brings a CoinController of its own. The one made earlier sits in the
    // persistent scene, survives the change and remains the answer, and the newcomer does not set
    // off the duplicate error.
    testsupport::LoadSceneNow("WithWallet");
    Frames(1);
    EXPECT_TRUE(made);
    EXPECT_EQ(CoinController::Instance(), made);
    EXPECT_FALSE(Debug::Contains(LogLevel::Error, DuplicateError));
}

TEST_F(SingletonTest, OneInTheOpenSceneIsUsedAsItIs) {
    testsupport::LoadSceneNow("WithWallet");
    auto found = CoinController::Instance();
    ASSERT_TRUE(found);
    EXPECT_EQ(found->GetGameObject()->Name(), "Wallet");
    EXPECT_EQ(found->GetGameObject()->GetScene()->Name(), "WithWallet");
    // An empty persistent scene shows that nothing was made and that the found object was not
    // moved there.
    EXPECT_EQ(SceneManager::PersistentScene()->RootCount(), 0);
}

TEST_F(SingletonTest, TwoActiveOnesLogOnceAndTheFirstFoundStays) {
    testsupport::LoadSceneNow("TwoWallets");
    auto first = CoinController::Instance();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->GetGameObject()->Name(), "Wallet A");
    // A second read has to give the kept instance without logging again, so the count of 1 below
    // covers both reads.
    EXPECT_EQ(CoinController::Instance(), first);
    EXPECT_EQ(Debug::Count(LogLevel::Error, DuplicateError), 1);
}

TEST_F(SingletonTest, OnceAnyInstanceIsDestroyedEveryReadWarnsAndGivesNone) {
    testsupport::LoadSceneNow("TwoWallets");
    auto instance = CoinController::Instance();
    // The instance in use is on Wallet A, yet destroying Wallet B blocks the whole type: the first
    // instance is still alive while Instance gives none. Two blocked reads log two warnings.
    engine::Object::Destroy(GameObject::Find("Wallet B"));
    Frames(1);
    EXPECT_TRUE(instance);
    EXPECT_FALSE(CoinController::Instance());
    EXPECT_FALSE(CoinController::Instance());
    EXPECT_EQ(Debug::Count(LogLevel::Warning, DestroyedWarning), 2);

    // The reset lifts the block, as a new run of the game would, so Instance gives an object
    // again.
    engine::Engine::Reset();
    EXPECT_TRUE(CoinController::Instance());
}

TEST_F(SingletonTest, TheMadeObjectIsNamedWithoutNamespaces) {
    auto vibration = feedback::VibrationController::Instance();
    ASSERT_TRUE(vibration);
    EXPECT_EQ(vibration->GetGameObject()->Name(), "(singleton) VibrationController");
}

TEST_F(SingletonTest, AnInstanceMadeOnDemandMayReadInstanceFromItsAwake) {
    auto reader = SelfReader::Instance();
    ASSERT_TRUE(reader);
    EXPECT_EQ(reader->seenInAwake, reader);
    // A single root shows that the read inside Awake made no object of its own.
    EXPECT_EQ(SceneManager::PersistentScene()->RootCount(), 1);
}

namespace lookalike {
struct VibrationController : Singleton<VibrationController> {};
} // namespace lookalike

// Two types that share a display name each come back after a reset, whichever was used first.
TEST_F(SingletonTest, TypesOfOneNameAreEachResetOnTheirOwn) {
    // Both types are in use before either object is destroyed, so each needs its own block and its
    // own reset. If that state were filed under the display name, the two would share one entry
    // and one of them could stay blocked after the reset.
    feedback::VibrationController::Instance();
    lookalike::VibrationController::Instance();
    for (auto* go : {feedback::VibrationController::Instance()->GetGameObject(),
                     lookalike::VibrationController::Instance()->GetGameObject()})
        engine::Object::Destroy(go);
    Frames(1);
    ASSERT_FALSE(feedback::VibrationController::Instance());
    ASSERT_FALSE(lookalike::VibrationController::Instance());
    engine::Engine::Reset();
    EXPECT_TRUE(feedback::VibrationController::Instance());
    EXPECT_TRUE(lookalike::VibrationController::Instance());
}
