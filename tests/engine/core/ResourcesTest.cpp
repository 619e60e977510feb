/*
 * Exercises named resources in two forms: assets, which a factory builds once and later loads
 * share, and templates, whose builder runs again for each copy. Both tests register a name, load
 * it by type and inspect the result. A wrong type shows up at load for an asset, but for a
 * template only when it is instantiated.
 */
#include "engine/core/Resources.h"
#include "engine/core/GameObject.h"
#include "support/EngineFixture.h"
#include "support/LogCapture.h"

using namespace engine;

namespace {
struct Settings : DataAsset {
    int volume = 3;
};
struct Player : Behaviour {};
} // namespace

class ResourcesTest : public testsupport::EngineTest {};

TEST_F(ResourcesTest, ANameLoadsOnceAndOnlyAsWhatItIs) {
    int made = 0;
    // The factory counts its own runs, so the final check on made covers four loads, among them a
    // wrong type and an unknown name, and still expects 1.
    Resources::Register("Audio setting", [&] {
        ++made;
        return std::make_shared<Settings>();
    });
    auto first = Resources::Load<Settings>("Audio setting");
    ASSERT_TRUE(first);
    first->volume = 9;
    // A second factory run would give a fresh object with volume 3, so reading 9 proves that the
    // same instance came back.
    EXPECT_EQ(Resources::Load<Settings>("Audio setting")->volume, 9) << "it stays loaded";
    EXPECT_EQ(first->Name(), "Audio setting");
    EXPECT_EQ(Resources::Load<Template>("Audio setting"), nullptr) << "a wrong type gives nothing";
    EXPECT_EQ(Resources::Load<Settings>("Audio settings"), nullptr);
    EXPECT_EQ(made, 1);
}

TEST_F(ResourcesTest, ATemplateGivesItsTypedRootNamedAsACloneWhereItIsAsked) {
    Resources::RegisterTemplate("Audio player", [](GameObject& root) {
        root.AddComponent<Player>();
        GameObject::Create("Sources", root.GetTransform());
    });
    EXPECT_FALSE(Resources::LoadTemplate<Player>("Audio"));
    auto wrong = Resources::LoadTemplate<Settings>("Audio player");
    ASSERT_TRUE(wrong) << "a builder shows what it makes only when it runs";
    EXPECT_EQ(wrong.Instantiate(), nullptr);
    EXPECT_EQ(testsupport::Logged(LogLevel::Error),
              std::vector<std::string>{
                  "The template 'Audio player' has no Settings on its root; its copy is destroyed."});
    // Destruction takes effect within a frame, so one has to run before the rejected copy can be
    // looked up in vain.
    Frames(1);
    EXPECT_EQ(GameObject::Find("Audio player(Clone)"), nullptr);

    auto player = Resources::LoadTemplate<Player>("Audio player");
    ASSERT_TRUE(player);
    auto* parent = GameObject::Create("Parent")->GetTransform();
    parent->SetPosition({10, 0, 0});
    Player* copy = player.Instantiate({1, 2, 0}, Quaternion::Euler(0, 0, 90), parent);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetGameObject()->Name(), "Audio player(Clone)");
    EXPECT_EQ(copy->GetTransform()->Parent(), parent);
    // The parent is neither turned nor scaled, so the world position is the plain sum (10, 0, 0) +
    // (1, 2, 0).
    EXPECT_EQ(copy->GetTransform()->Position(), Vector3(11, 2, 0)) << "placed relative to its parent";
    EXPECT_NEAR(copy->GetTransform()->LocalEulerAngles().z, 90, 1e-3);
    EXPECT_EQ(copy->GetTransform()->ChildCount(), 1);
    EXPECT_NE(player.Instantiate(), copy) << "every call makes a new copy";
}
