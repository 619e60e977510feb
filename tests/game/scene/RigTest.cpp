// The three dress-up rigs of the game, the lobby character, the duel dolls and a chapter's character,
// are made by one builder: an item lands where its data puts it on each, behind part included, and a
// chapter's character starts in the base look that the done rule knows.
#include "game/chapters/ChapterPieces.h"
#include "game/controllers/MainCharacterController.h"
#include "game/core/events/EventManager.h"
#include "game/items/EquipSlotBase.h"
#include "game/pvp/CharacterPvpController.h"
#include "game/scene/SceneBuild.h"
#include "game/support/GamePlayFixture.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

using namespace gameplaytest;

constexpr Vector3 HairFront{0.3f, 3.2f, 0};
constexpr Vector3 HairBack{-0.2f, 2.9f, 0};

ItemData Hair() {
    ItemData hair;
    hair.Id = "hair-501";
    hair.Front = game::build::Art("hair-501");
    hair.Behaid = game::build::Art("hair-501-back");
    hair.Category = ItemCategory::Hair;
    hair.EquipSlot = EquipSlot::Hair;
    hair.FrontLayer = 13;
    hair.BehaidLayer = -1;
    hair.FrontPos = HairFront;
    hair.BehaidPos = HairBack;
    return hair;
}

ItemData Garment(const std::string& id, EquipSlot slot, ItemCategory category) {
    ItemData item;
    item.Id = id;
    item.Front = game::build::Art(id);
    item.Category = category;
    item.EquipSlot = slot;
    return item;
}

void ExpectNear(Vector3 actual, Vector3 expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
}

game::EquipSlotBase* HairSlot(const std::vector<Ref<game::EquipSlotBase>>& items) {
    for (const auto& slot : items)
        if (slot && slot->slot == EquipSlot::Hair) return slot.get();
    return nullptr;
}

class RigTest : public GamePlayTest {
protected:
    // A chapter's character as the chapter templates build it, under an object of the game scene.
    game::MainCharacterController* ChapterCharacter() {
        auto* holder = GameObject::Create("Chapter stand-in");
        auto* character = game::chapters::BuildCharacter(holder->GetTransform());
        character->GetGameObject()->SetActive(true);
        Frames(2);
        return character;
    }
};

TEST_F(RigTest, EveryRigDrawsAnItemsFrontAndBehindWhereItsDataPutsThem) {
    auto* lobby = FindObjectOfType<game::MainCharacterController>();
    ASSERT_NE(lobby, nullptr);
    auto* chapter = ChapterCharacter();
    std::vector<std::pair<std::string, game::EquipSlotBase*>> rigs = {{"lobby", HairSlot(lobby->items)},
                                                                      {"chapter", HairSlot(chapter->items)}};
    for (auto* doll : FindObjectsOfType<CharacterPvpController>(true))
        rigs.emplace_back(doll->GetGameObject()->Name(), HairSlot(doll->items));
    ASSERT_EQ(rigs.size(), 4u);
    for (const auto& [name, slot] : rigs) {
        ASSERT_NE(slot, nullptr) << name;
        ASSERT_TRUE(slot->front && slot->behaid) << name;
        slot->OnChangeItemHandle(Hair());
        const Transform* root = slot->GetGameObject()->Parent()->GetTransform();
        ExpectNear(slot->front->GetTransform()->Position(), root->TransformPoint(HairFront), name + " front");
        ExpectNear(slot->behaid->GetTransform()->Position(), root->TransformPoint(HairBack),
                   name + " behind");
        EXPECT_EQ(slot->behaid->SortingOrder(), -1) << name;
    }
    // A doll's clothes draw on the layer of its body, the duel's own above the lobby's world.
    for (auto* doll : FindObjectsOfType<CharacterPvpController>(true)) {
        auto* body = doll->GetGameObject()
                         ->GetTransform()
                         ->Find("Body")
                         ->GetGameObject()
                         ->GetComponent<SpriteRenderer>();
        for (const auto& slot : doll->items) {
            EXPECT_EQ(slot->front->SortingLayerName(), body->SortingLayerName())
                << slot->GetGameObject()->Name();
            if (slot->behaid) EXPECT_EQ(slot->behaid->SortingLayerName(), body->SortingLayerName());
        }
    }
    // The back hair reset per character is the hair slot's own behind part, so an item's back hair
    // replaces the default one rather than showing beside it.
    EXPECT_EQ(lobby->hairBehaid.get(), HairSlot(lobby->items)->behaid.get());
    EXPECT_EQ(chapter->hairBehaid.get(), HairSlot(chapter->items)->behaid.get());
}

TEST_F(RigTest, AChaptersCharacterIsDoneOnlyOnceHerBaseTopAndBottomAreChanged) {
    auto* character = ChapterCharacter();
    std::optional<bool> done;
    EventManager::RegisterEvent<bool>(GameEvents::CheckDoneDressUp,
                                      EventManager::Callback<bool>([&](const bool& d) { done = d; }));
    EventManager::TriggerEvent(GameEvents::ResetCharacterDefault);
    EXPECT_EQ(character->items.front()->slot, EquipSlot::Skin);

    const struct {
        ItemData item;
        bool done;
    } steps[] = {
        {Garment("necklace-2", EquipSlot::Necklace, ItemCategory::Necklace), false},
        {Garment("shirt-506", EquipSlot::Shirt, ItemCategory::Shirt), false},
        {Garment("pants-505", EquipSlot::Pants, ItemCategory::Pants), true},
    };
    for (const auto& step : steps) {
        done.reset();
        EventManager::TriggerEvent<ItemData>(GameEvents::OnChangeItem, step.item);
        ASSERT_TRUE(done.has_value()) << step.item.Id;
        EXPECT_EQ(*done, step.done) << step.item.Id;
    }
}

} // namespace
