/*
 * Checks that item buttons are reused: SpawnItemBase hands out one that RemoveItemBase took back,
 * or builds a new one from the template when none is waiting. Waiting buttons are kept under a key
 * made from the object's name, so renaming an object changes where it is put. The fixture loads an
 * empty scene and hangs the pool on a root object in it.
 */
#include "game/wardrobe/ObjectPoolManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Template.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using namespace engine;

class ObjectPoolManagerTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        SceneManager::RegisterScene("Lobby", [](Scene&) {});
        testsupport::LoadSceneNow("Lobby");
        auto* root = GameObject::CreateUI("Wardrobe");
        pools = root->AddComponent<ObjectPoolManager>();
        pools->canvasParent = root->GetTransform();
        pools->itemBaseTemplate = std::make_shared<Template>("ItemBase", [](GameObject& go) {
            RectTransform::Ensure(go);
            go.AddComponent<Image>();
            auto* item = go.AddComponent<ItemBase>();
            item->select = go.AddComponent<Button>();
        });
        // A second parent, to show that a button given back stays where it was moved.
        grid = GameObject::Create("Grid", root->GetTransform())->GetTransform();
    }

    ObjectPoolManager* pools = nullptr;
    Transform* grid = nullptr;
};

TEST_F(ObjectPoolManagerTest, GivenBackButtonsAreHandedOutAgainEarliestFirstWhereTheyLie) {
    ItemBase* first = pools->SpawnItemBase();
    ItemBase* second = pools->SpawnItemBase();
    ASSERT_NE(first, nullptr);
    ASSERT_NE(first, second);
    EXPECT_EQ(first->GetTransform()->Parent(), pools->canvasParent.get());
    EXPECT_EQ(first->GetGameObject()->Name(), "ItemBase(Clone)");

    first->GetTransform()->SetParent(grid, false);
    pools->RemoveItemBase(first);
    pools->RemoveItemBase(second);
    EXPECT_FALSE(first->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(second->GetGameObject()->ActiveSelf());

    // First given back, first out, and still under the grid rather than moved back to
    // canvasParent.
    EXPECT_EQ(pools->SpawnItemBase(), first);
    EXPECT_TRUE(first->GetGameObject()->ActiveSelf());
    EXPECT_EQ(first->GetTransform()->Parent(), grid);
    EXPECT_EQ(pools->SpawnItemBase(), second);
    // Both waiting buttons are out again, so this one has to be new.
    ItemBase* third = pools->SpawnItemBase();
    EXPECT_NE(third, first);
    EXPECT_NE(third, second);
}

TEST_F(ObjectPoolManagerTest, TheKeyIgnoresTheCloneMarkAndSurroundingBlanks) {
    ItemBase* renamed = pools->SpawnItemBase();
    // Without the mark and the blanks this comes to ItemBase, the same key as the template's.
    renamed->GetGameObject()->SetName("  ItemBase (Clone) ");
    pools->RemoveItemBase(renamed);
    EXPECT_EQ(pools->SpawnItemBase(), renamed);

    // Under another name it waits under another key, and the template's key makes a new button.
    ItemBase* other = pools->SpawnItemBase();
    other->GetGameObject()->SetName("Offer(Clone)");
    pools->RemoveItemBase(other);
    EXPECT_NE(pools->SpawnItemBase(), other);
}

} // namespace
