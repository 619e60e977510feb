/*
 * Raises game events at the gift panel and checks which item is given and what the panel then
 * shows. The fixture builds the panel on its own canvas and fills test catalogues, so a gift can
 * come just from the items a test adds. Story gifts take two events in order, SetupGiftStory to
 * pick an item and ShowGiftStory to give it, while ShowGiftPvp alone counts a duel and keeps its
 * progress in the player's data. The frames stepped after each event let the panel settle before
 * it is checked.
 */
#include "game/story/GiftController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichTextLabel.h"
#include "engine/ui/Slider.h"
#include "game/core/data/DataManager.h"
#include "game/core/data/PlayerStateContent.h"
#include "game/core/events/EventManager.h"
#include "game/core/items/ItemStateManager.h"
#include "game/core/items/PlaceholderSprite.h"
#include "game/story/StoryContent.h"
#include "game/support/TestCatalogues.h"

#include <gtest/gtest.h>

namespace {

class GiftControllerTest : public itemtest::OwnCataloguesTest {
protected:
    void SetUp() override {
        OwnCataloguesTest::SetUp();
        // As a scene builds it: every hook runs once the whole panel is made.
        engine::ConstructionScope scope;
        auto* canvas = engine::GameObject::CreateUI("Screen");
        engine::RectTransform::Ensure(*canvas)->SetSizeDelta({1080, 1920});
        canvas->AddComponent<engine::Canvas>();
        gifts = game::BuildGiftPanel(canvas->GetTransform());
    }
    void Add(ItemCategory category, const std::string& id, UnlockType type) {
        ItemData& item = catalogues.Add(category, id);
        item.ButtonSp = PlaceholderSprite::Make(id + "-icon");
        item.UnlockType = type;
    }
    bool Unlocked(const std::string& id) { return ItemStateManager::Instance()->IsUnlocked(id); }
    // Being active is not enough, because the panel fades in: the alpha must be nearly full too,
    // so a check made too early in the fade fails.
    bool PanelShown() const {
        return gifts->child->ActiveSelf() && gifts->child->GetComponent<engine::CanvasGroup>()->Alpha() > 0.99f;
    }
    std::string Caption() const { return gifts->text->GetText(); }
    // One finished duel.
    void Duel() {
        EventManager::TriggerEvent(GameEvents::ShowGiftPvp);
        Frames(90);
    }

    game::GiftController* gifts = nullptr;
};

TEST_F(GiftControllerTest, StoryGiftIsTheFirstLockedStoryItemGivenAtTheFirstGoodScore) {
    // The items around jumpsuit-a each rule out one wrong choice: skin-story is already unlocked,
    // hair-work is locked but not a Story item, and jumpsuit-b qualifies but comes second.
    Add(ItemCategory::Skin, "skin-story", UnlockType::Story);
    ItemStateManager::Instance()->Unlock("skin-story");
    Add(ItemCategory::Hair, "hair-work", UnlockType::Work);
    Add(ItemCategory::JumpSuit, "jumpsuit-a", UnlockType::Story);
    Add(ItemCategory::JumpSuit, "jumpsuit-b", UnlockType::Story);
    EventManager::TriggerEvent(GameEvents::SetupGiftStory);
    Frames(30);
    EXPECT_EQ(gifts->curentId, "jumpsuit-a");
    EXPECT_TRUE(gifts->giftIcon->ActiveSelf());

    // Two good changes inside 0.3 s: one item, a panel for each; later changes give nothing.
    EventManager::TriggerEvent(GameEvents::ShowGiftStory);
    Frames(6);
    EventManager::TriggerEvent(GameEvents::ShowGiftStory);
    Frames(60);
    EXPECT_TRUE(Unlocked("jumpsuit-a"));
    EXPECT_FALSE(Unlocked("jumpsuit-b"));
    EXPECT_EQ(Caption(), "NEW ITEM UNLOCKED!");
    EXPECT_TRUE(PanelShown());
    EXPECT_FALSE(gifts->giftIcon->ActiveSelf());
    EXPECT_EQ(gifts->item->Sprite()->Name(), "jumpsuit-a-icon");
    // Closes the panel, so that the last check below can tell a new showing from the one still
    // open.
    gifts->next->OnClick().Invoke();
    Frames(60);
    EventManager::TriggerEvent(GameEvents::ShowGiftStory);
    Frames(60);
    EXPECT_FALSE(Unlocked("jumpsuit-b"));
    EXPECT_FALSE(PanelShown());
}

TEST_F(GiftControllerTest, ADressUpWithNothingLeftToGiveDisarmsAnEarlierGift) {
    Add(ItemCategory::Shoes, "shoes-story", UnlockType::Story);
    EventManager::TriggerEvent(GameEvents::SetupGiftStory);
    Frames(30);
    ASSERT_EQ(gifts->curentId, "shoes-story");
    // Given some other way before the score came.
    ItemStateManager::Instance()->Unlock("shoes-story");
    // The second setup has to drop the earlier pick; if shoes-story stayed armed, the
    // ShowGiftStory below would open the panel for an item the player already owns.
    EventManager::TriggerEvent(GameEvents::SetupGiftStory);
    Frames(30);
    EXPECT_TRUE(engine::Debug::Contains(engine::LogLevel::Info, "[GiftController] No Story item to unlock."));
    EXPECT_FALSE(gifts->giftIcon->ActiveSelf());
    EventManager::TriggerEvent(GameEvents::ShowGiftStory);
    Frames(60);
    EXPECT_FALSE(PanelShown());
    EXPECT_FALSE(ItemStateManager::Instance()->IsUnlocked("")) << "no unlock of an empty id";
}

TEST_F(GiftControllerTest, EveryThirdDuelGivesAWorkItemWithItsProgressShown) {
    Add(ItemCategory::Hat, "hat-work", UnlockType::Work);
    Add(ItemCategory::Bag, "bag-work", UnlockType::Work);
    // The first duel both picks the gift and counts towards it: of three duels two are left, so
    // the slider stands at 2/3 and falls to 1/3 after the next.
    Duel();
    ASSERT_TRUE(User().GiftPvpData);
    EXPECT_EQ(User().GiftPvpData->Id, "hat-work");
    EXPECT_EQ(Caption(), "COMPLETE 2 BATTLE TO UNLOCK");
    EXPECT_NEAR(gifts->slider->Value(), 2.0f / 3, 1e-4f) << "a fraction, not a whole number";
    gifts->next->OnClick().Invoke();
    Frames(60);
    Duel();
    EXPECT_TRUE(PanelShown()) << "the panel fades in again after it was closed";
    EXPECT_NEAR(gifts->slider->Value(), 1.0f / 3, 1e-4f);
    // The third duel brings the count to zero, which unlocks the item and clears the record. The
    // panel was not closed after the second, so this also covers a duel that finishes while it is
    // open.
    Duel();
    EXPECT_EQ(Caption(), "COMPLETE!");
    EXPECT_TRUE(Unlocked("hat-work"));
    EXPECT_FALSE(User().GiftPvpData);
    // With hat-work owned, a fourth duel starts a new count on the next locked Work item, and is
    // itself the first of its three.
    Duel();
    ASSERT_TRUE(User().GiftPvpData);
    EXPECT_EQ(User().GiftPvpData->Id, "bag-work");
    EXPECT_EQ(User().GiftPvpData->countUnlock, 2);
}

TEST_F(GiftControllerTest, ARecordOfNoDuelsLeftReadsAsNoneAndAGoneItemShowsNoPicture) {
    Add(ItemCategory::Hat, "hat-work", UnlockType::Work);
    User().GiftPvpData = GiftItemPvp{"hat-old", 0, ItemCategory::Hat};
    Duel();
    EXPECT_EQ(User().GiftPvpData->Id, "hat-work");

    // A record with duels left is carried on even though no catalogue holds its id: 2 becomes 1 in
    // the caption, while the picture is emptied of the hat-work icon set by the duel before.
    User().GiftPvpData = GiftItemPvp{"removed-item", 2, ItemCategory::Hat};
    Duel();
    EXPECT_EQ(Caption(), "COMPLETE 1 BATTLE TO UNLOCK");
    EXPECT_FALSE(gifts->item->Sprite()) << "not the picture of the gift before";
}

} // namespace
