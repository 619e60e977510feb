/*
 * Tests a character rig by raising the game's events and then reading what each slot wears, where
 * it sits and what gets reported. The fixture fills its own catalogues, records the report events
 * and builds a rig in code. The names of its default sprites double as the ids that tests compare.
 * Wear looks an item up and broadcasts it, so active characters change within that call, while the
 * first dressing and a saved outfit need frames to pass. User() holds the chosen character, the
 * chapter and the lobby outfit that steer the results.
 */
#include "game/controllers/MainCharacterController.h"

#include "engine/assets/AssetLoader.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Template.h"
#include "engine/platform/Application.h"
#include "game/core/data/DataManager.h"
#include "game/core/data/PlayerStateContent.h"
#include "game/core/events/EventManager.h"
#include "game/core/items/PlaceholderSprite.h"
#include "game/core/wrappers/AssetProvider.h"
#include "game/support/TestCatalogues.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

using engine::AssetLoader;
using engine::SpriteMaskInteraction;
using engine::SpriteRenderer;
using engine::Vector3;
using game::EquipSlotBase;
using game::MainCharacterController;

namespace {

// The rig has no gloves renderer.
const std::vector<EquipSlot> RigSlots = {
    EquipSlot::Skin,     EquipSlot::BackGr, EquipSlot::Hair,  EquipSlot::Shirt,     EquipSlot::Pants,
    EquipSlot::JumpSuit, EquipSlot::Jacket, EquipSlot::Shoes, EquipSlot::Socks,     EquipSlot::Hat,
    EquipSlot::Bag,      EquipSlot::Lens,   EquipSlot::Mouth, EquipSlot::FacePaint, EquipSlot::EyeShadow,
};

// The offset of 100 keeps default layers apart from the 7 and -3 that Add gives to items, so a
// restored layer can be told from one an item left behind.
int DefaultLayer(EquipSlot slot) {
    return 100 + static_cast<int>(slot);
}

// Order matters: the index in the list is the character id, so entry 2 dresses character 2. The
// sprite's name is also what Worn returns while that default is shown.
MainCharacterController::SpriteList Sprites(std::vector<std::string> names) {
    MainCharacterController::SpriteList sprites;
    for (const auto& name : names)
        sprites.push_back(PlaceholderSprite::Make(name));
    return sprites;
}

class MainCharacterControllerTest : public itemtest::OwnCataloguesTest {
protected:
    // The base set-up runs first because Add writes into its catalogues. The MakeUp entries spread
    // over four slots, so category and slot have to be treated as separate things.
    void SetUp() override {
        OwnCataloguesTest::SetUp();
        Add(ItemCategory::Hair, "hair-501", EquipSlot::Hair);
        Add(ItemCategory::Shirt, "shirt-501", EquipSlot::Shirt);
        Add(ItemCategory::Shirt, "shirt-502", EquipSlot::Shirt);
        Add(ItemCategory::Pants, "pants-501", EquipSlot::Pants);
        Add(ItemCategory::JumpSuit, "jumpsuit-1", EquipSlot::JumpSuit);
        Add(ItemCategory::Hat, "hat-1", EquipSlot::Hat);
        Add(ItemCategory::Hat, "hat-2", EquipSlot::Hat);
        Add(ItemCategory::Skin, "skin-0", EquipSlot::Skin);
        Add(ItemCategory::Bag, "bag-default", EquipSlot::Bag);
        // The rig has no slot for this item, which makes it the example of a change that cannot be
        // shown.
        Add(ItemCategory::Gloves, "gloves-1", EquipSlot::Gloves);
        Add(ItemCategory::MakeUp, "makeup-0", EquipSlot::Lens);
        Add(ItemCategory::MakeUp, "makeup-1", EquipSlot::Lens);
        Add(ItemCategory::MakeUp, "makeup-2", EquipSlot::Mouth);
        Add(ItemCategory::MakeUp, "makeup-3", EquipSlot::FacePaint);
        Add(ItemCategory::MakeUp, "makeup-4", EquipSlot::EyeShadow);

        // Reports are appended, so a test can check how many came as well as the last value.
        EventManager::RegisterEvent<bool>(GameEvents::CheckDoneDressUp,
                                          [this](const bool& d) { done.push_back(d); });
        EventManager::RegisterEvent<int>(GameEvents::CalculatorScoreStory,
                                         [this](const int& s) { scores.push_back(s); });
        EventManager::RegisterEvent(GameEvents::ShowGiftStory, [this] { ++gifts; });
    }

    // A catalogue item whose sprites, layers and positions tell it apart.
    ItemData& Add(ItemCategory category, const std::string& id, EquipSlot slot,
                  std::vector<std::string> storyTags = {}) {
        ItemData& item = catalogues.Add(category, id);
        item.Front = PlaceholderSprite::Make(id);
        // Front and back differ in sprite name, layer and position, so swapping them would show
        // up. The front position also differs from the default positions set in Build.
        item.Behaid = PlaceholderSprite::Make(id + "-back");
        item.EquipSlot = slot;
        item.FrontLayer = 7;
        item.BehaidLayer = -3;
        item.FrontPos = {0.5f, 1.5f, 0};
        item.BehaidPos = {0, -0.5f, 0};
        item.StoryTags = std::move(storyTags);
        return item;
    }
    std::shared_ptr<const ItemData> Find(const std::string& id) const { return catalogues.Find(id); }

    // As the start-up does, so that a rig's own loads finish within the call.
    void WarmCatalogues() {
        // The wait is capped at 60 rounds, so a load that never ends fails the assertion instead
        // of hanging. ASSERT_TRUE leaves only this helper; the calling test carries on.
        auto warm = MainCharacterController::GetAllItemDataBasesAsync();
        for (int i = 0; i < 60 && !warm.IsDone(); ++i)
            Frames();
        ASSERT_TRUE(warm.IsCompletedSuccessfully());
    }
    // Long enough for a rig's eighteen catalogue loads, one after the other, when nothing is cached.
    static void LoadFrames() { Frames(40); }

    MainCharacterController* Build(bool isLobby) {
        engine::Template rig("Character", [isLobby](engine::GameObject& root) {
            auto* character = root.AddComponent<MainCharacterController>();
            character->isLobby = isLobby;
            character->BgDefault = PlaceholderSprite::Make("backgr-0");
            // Each default list has three entries, so character ids 0 to 2 have defaults and an id
            // such as 7 has none.
            character->skinDefault = Sprites({"skin-500", "skin-501", "skin-502"});
            character->topDefault = Sprites({"shirt-500", "shirt-507", "shirt-508"});
            character->bottomDefault = Sprites({"pants-500", "pants-500", "pants-500"});
            character->hairDefault = Sprites({"hair-510", "hair-511", "hair-512"});
            character->lensDefault = Sprites({"lens-500", "lens-501", "lens-502"});
            character->mouthDefault = Sprites({"mouth-500", "mouth-501", "mouth-502"});
            character->hairBehaidDefault = Sprites({"hairback-500", "hairback-501", "hairback-502"});
            character->topDefaultPos = {0, 1, 0};
            character->bottomDefaultPos = {0, -1, 0};
            character->lensDefaultPos = {0, 3, 0};
            character->mouthDefaultPos = {0, 2.5f, 0};
            // Hair has one position per character, front and back, while top, bottom, lens and
            // mouth each share a single position. The steps of 0.1 reveal which index was used.
            character->hairDefaultPos = {{0, 3.2f, 0}, {0, 3.3f, 0}, {0, 3.4f, 0}};
            character->hairBehairDefaultPos = {{0, 3.0f, 1}, {0, 3.1f, 1}, {0, 3.2f, 1}};
            for (EquipSlot slot : RigSlots) {
                auto* go = engine::GameObject::Create("Slot " + std::to_string(static_cast<int>(slot)),
                                                      root.GetTransform());
                auto* front = go->AddComponent<SpriteRenderer>();
                front->SetSortingOrder(DefaultLayer(slot));
                auto* renderer = go->AddComponent<EquipSlotBase>();
                renderer->slot = slot;
                renderer->frontDefautLayer = DefaultLayer(slot);
                // Only these two slots get a renderer behind them. For the others behaid is not
                // set here, so code that clears or masks a slot must cope with both kinds.
                if (slot == EquipSlot::Shirt || slot == EquipSlot::Hair)
                    renderer->behaid = engine::GameObject::Create("Behind", go->GetTransform())
                                           ->AddComponent<SpriteRenderer>();
                character->items.push_back(renderer);
            }
            // An empty entry in the list: whatever walks items has to skip it, as Slot does.
            character->items.push_back(nullptr);
            character->hairBehaid =
                engine::GameObject::Create("Back hair", root.GetTransform())->AddComponent<SpriteRenderer>();
        });
        return rig.Instantiate<MainCharacterController>();
    }
    // A chapter's character with every catalogue already at hand.
    MainCharacterController* BuildReady() {
        WarmCatalogues();
        auto* character = Build(false);
        // The skin is still empty right after Build. Letting frames pass here keeps the first
        // dressing from landing in the middle of a test.
        Frames();
        return character;
    }

    // Gives null for a slot without a renderer, such as Gloves. Worn and Position use the result
    // unchecked, so ask them only for slots in RigSlots.
    static EquipSlotBase* Slot(MainCharacterController* character, EquipSlot slot) {
        for (const auto& renderer : character->items)
            if (renderer && renderer->GetEquipSlot() == slot) return renderer.get();
        return nullptr;
    }
    static std::string Worn(MainCharacterController* character, EquipSlot slot) {
        return Slot(character, slot)->GetItemId();
    }
    static Vector3 Position(MainCharacterController* character, EquipSlot slot) {
        return Slot(character, slot)->front->GetTransform()->LocalPosition();
    }
    // The event carries the whole item, not just its id, so a character can show it even when its
    // own catalogue did not load. An id that Find does not know raises nothing.
    void Wear(const std::string& id) const {
        if (auto item = Find(id)) EventManager::TriggerEvent<ItemData>(GameEvents::OnChangeItem, *item);
    }

    std::vector<bool> done;
    std::vector<int> scores;
    int gifts = 0;
};

TEST_F(MainCharacterControllerTest, AJumpSuitAndSeparatesPushEachOtherOff) {
    auto* character = BuildReady();
    Wear("shirt-501");
    Wear("pants-501");
    EXPECT_EQ(Slot(character, EquipSlot::Shirt)->behaid->Sprite()->Name(), "shirt-501-back");
    EXPECT_EQ(Slot(character, EquipSlot::Shirt)->front->SortingOrder(), 7);

    // Taking a garment off has to undo everything it set: the id, the back sprite, the layer and
    // the position. Shirt-501 had moved the layer to 7, and it must return to the slot's default.
    Wear("jumpsuit-1");
    EXPECT_EQ(Worn(character, EquipSlot::JumpSuit), "jumpsuit-1");
    EXPECT_EQ(Worn(character, EquipSlot::Shirt), "");
    EXPECT_EQ(Worn(character, EquipSlot::Pants), "");
    EXPECT_EQ(Slot(character, EquipSlot::Shirt)->behaid->Sprite(), nullptr);
    EXPECT_EQ(Slot(character, EquipSlot::Shirt)->front->SortingOrder(), DefaultLayer(EquipSlot::Shirt));
    EXPECT_EQ(Position(character, EquipSlot::Pants), Vector3::zero());

    // The way back is not symmetrical: the new shirt removes the jumpsuit, but the pants that the
    // jumpsuit pushed off do not return.
    Wear("shirt-502");
    EXPECT_EQ(Worn(character, EquipSlot::Shirt), "shirt-502");
    EXPECT_EQ(Position(character, EquipSlot::Shirt), Vector3(0.5f, 1.5f, 0));
    EXPECT_EQ(Worn(character, EquipSlot::JumpSuit), "");
    EXPECT_EQ(Worn(character, EquipSlot::Pants), "");
}

TEST_F(MainCharacterControllerTest, TheDefaultLensGivesTheFaceBackAsTheChosenCharacterHasIt) {
    auto* character = BuildReady();
    Wear("makeup-2");
    Wear("makeup-3");
    Wear("makeup-4");
    // Chosen after the rig was made.
    User().CharacterId = 2;

    // The default lens is replaced by the rig's own lens for the current character: id 2 picks
    // lens-502 at the default position, not the item's sprite or its (0.5, 1.5, 0). It also resets
    // the mouth to mouth-502 and empties face paint and eye shadow.
    Wear("makeup-0");
    EXPECT_EQ(Worn(character, EquipSlot::Lens), "lens-502");
    EXPECT_EQ(Position(character, EquipSlot::Lens), Vector3(0, 3, 0));
    EXPECT_EQ(Worn(character, EquipSlot::Mouth), "mouth-502");
    EXPECT_EQ(Position(character, EquipSlot::Mouth), Vector3(0, 2.5f, 0));
    EXPECT_EQ(Worn(character, EquipSlot::FacePaint), "");
    EXPECT_EQ(Worn(character, EquipSlot::EyeShadow), "");

    // An ordinary lens changes only its own slot, so the mouth and the face paint put on just
    // before stay.
    Wear("makeup-3");
    Wear("makeup-1");
    EXPECT_EQ(Worn(character, EquipSlot::Lens), "makeup-1");
    EXPECT_EQ(Worn(character, EquipSlot::Mouth), "mouth-502");
    EXPECT_EQ(Worn(character, EquipSlot::FacePaint), "makeup-3");
}

TEST_F(MainCharacterControllerTest, TheDressUpIsDoneOnceTheBaseTopOrBottomIsReplaced) {
    auto* character = BuildReady();
    struct Case {
        const char* look;
        std::vector<std::string> wear;
        bool done;
    };
    // In these cases the result is true only when neither base garment is left. A jumpsuit
    // replaces both at once, while shirt-501 above pants-500 still gives false.
    const Case cases[] = {
        {"the base look", {"hat-1"}, false},
        {"a new shirt and new pants", {"shirt-501", "pants-501"}, true},
        {"a jumpsuit", {"jumpsuit-1"}, true},
        {"a new shirt over the base bottom", {"shirt-501"}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.look);
        EventManager::TriggerEvent(GameEvents::ResetCharacterDefault);
        ASSERT_EQ(Worn(character, EquipSlot::Shirt), "shirt-500");
        // Cleared after the reset, so that only reports caused by the items below are counted.
        done.clear();
        for (const auto& id : c.wear)
            Wear(id);
        // Each worn item gives exactly one report. Only the last is compared, because after
        // shirt-501 alone the look is still unfinished.
        ASSERT_EQ(done.size(), c.wear.size());
        EXPECT_EQ(done.back(), c.done);
    }
}

TEST_F(MainCharacterControllerTest, AWornItemScoresItsFirstTagForTheChapterElseItsGarmentWeight) {
    User().CurrentChapter = 3;
    struct Case {
        std::vector<std::string> tags;
        ItemCategory category;
        int points;
    };
    // A tag counts only with exactly three parts split by underscores, whose second is the current
    // chapter and third a number of points. In the third case a_2_9 is for chapter 2 and is passed
    // over, b_3_12 gives 12, and c_3_30 comes too late. Tags with two or four parts, or with text
    // where a number belongs, fall back to the garment weight: 2 for a shirt, 1 for a hat. Spaces
    // and a plus sign around the numbers are accepted, so the last case gives 4.
    const Case cases[] = {
        {{}, ItemCategory::Shirt, 2},
        {{}, ItemCategory::Hat, 1},
        {{"a_2_9", "b_3_12", "c_3_30"}, ItemCategory::Shirt, 12},
        {{"a_b_3_12"}, ItemCategory::Shirt, 2},
        {{"a_3_12_5"}, ItemCategory::Shirt, 2},
        {{"a_x_12"}, ItemCategory::Hat, 1},
        {{"a_3_many"}, ItemCategory::Shirt, 2},
        {{"a_3"}, ItemCategory::Shirt, 2},
        {{"a_ 3 _+4"}, ItemCategory::Shirt, 4},
    };
    int n = 0;
    // All items go in the Shirt slot, even those of category Hat, which shows that the weight
    // follows the category and not the slot.
    for (const auto& c : cases)
        Add(c.category, "shirt-9" + std::to_string(n++), EquipSlot::Shirt, c.tags);
    auto* character = BuildReady();
    n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(n);
        // Starting again from the defaults, which score nothing, makes the reported total equal to
        // the points of the one item under test.
        EventManager::TriggerEvent(GameEvents::ResetCharacterDefault);
        Wear("shirt-9" + std::to_string(n++));
        ASSERT_FALSE(scores.empty());
        EXPECT_EQ(scores.back(), c.points);
        // n has already moved on to the next case, hence the minus one.
        EXPECT_EQ(Worn(character, EquipSlot::Shirt), "shirt-9" + std::to_string(n - 1));
    }
}

TEST_F(MainCharacterControllerTest, DefaultsAndItemsOutsideTheCataloguesScoreNothing) {
    Add(ItemCategory::Shirt, "shirt-600", EquipSlot::Shirt);
    Add(ItemCategory::Hat, "hat-600", EquipSlot::Hat);
    BuildReady();
    EventManager::TriggerEvent(GameEvents::ResetCharacterDefault);
    Wear("skin-0");
    Wear("bag-default");
    Wear("shirt-600");
    Wear("hat-600");
    // Each report is the total of the whole outfit. The default skin and bag leave it at 0, the
    // shirt brings 2, and the hat adds 1 to make 3. The first 0 also shows that the base garments
    // add nothing, and the reset itself sends no score.
    EXPECT_EQ(scores, (std::vector<int>{0, 0, 2, 3}));
}

TEST_F(MainCharacterControllerTest, EveryChangeAtTwentyOrMoreHandsOutTheGiftAndTheLobbyNeverReports) {
    User().CurrentChapter = 1;
    Add(ItemCategory::Shirt, "shirt-700", EquipSlot::Shirt, {"x_1_20"});
    WarmCatalogues();
    auto* lobby = Build(true);
    auto* chapter = Build(false);
    Frames();

    // The tag is worth 20 in chapter 1, which just reaches the limit.
    Wear("shirt-700");
    EXPECT_EQ(gifts, 1);
    // The total is now 20 + 1 = 21, and the gift is raised again: it follows each change at or
    // above the limit, not just the first crossing.
    Wear("hat-1");
    EXPECT_EQ(gifts, 2);
    // The new shirt replaces the 20 points with 2, so the total falls to 3 and no gift follows.
    Wear("shirt-501");
    EXPECT_EQ(gifts, 2);
    // Both characters heard three changes, yet only three scores arrived, so the lobby one stays
    // silent while still dressing.
    EXPECT_EQ(scores.size(), 3u);
    EXPECT_EQ(Worn(lobby, EquipSlot::Shirt), "shirt-501");
    EXPECT_EQ(Worn(chapter, EquipSlot::Shirt), "shirt-501");
}

TEST_F(MainCharacterControllerTest, AChangeTheRigCannotShowOrCannotHearChangesNothing) {
    auto* character = BuildReady();
    Wear("gloves-1");
    EXPECT_TRUE(done.empty());

    // An inactive character no longer hears the event, so neither its slot nor the reports change.
    character->GetGameObject()->SetActive(false);
    Wear("hat-1");
    EXPECT_EQ(Worn(character, EquipSlot::Hat), "");
    EXPECT_TRUE(done.empty());
}

TEST_F(MainCharacterControllerTest, TheLobbyCharacterDressesInTheSavedOutfit) {
    auto& outfit = User().LobbyItems;
    // The entries cover the restore rules: an empty id and an id in no catalogue (pants-999) both
    // end in the slot's default, and of two entries for one slot the later wins, so hat-2 is worn.
    outfit = {{EquipSlot::Hair, "hair-501"}, {EquipSlot::Shirt, ""},    {EquipSlot::Pants, "pants-999"},
              {EquipSlot::Hat, "hat-1"},     {EquipSlot::Hat, "hat-2"}, {EquipSlot::Jacket, "hat-1"}};
    auto* lobby = Build(true);
    // The catalogues are cold here. Eighteen loads at two frames each take 36 frames, which fits
    // in the 40 of LoadFrames.
    LoadFrames();
    EXPECT_EQ(Worn(lobby, EquipSlot::Hair), "hair-501");
    EXPECT_EQ(Slot(lobby, EquipSlot::Hair)->behaid->Sprite()->Name(), "hair-501-back");
    EXPECT_EQ(Worn(lobby, EquipSlot::Shirt), "shirt-500");
    EXPECT_EQ(Position(lobby, EquipSlot::Shirt), Vector3(0, 1, 0));
    EXPECT_EQ(Worn(lobby, EquipSlot::Pants), "pants-500");
    EXPECT_EQ(Worn(lobby, EquipSlot::Hat), "hat-2");
    // The item is found but is not for that slot, so the slot keeps what it had.
    EXPECT_EQ(Worn(lobby, EquipSlot::Jacket), "");
    // The saved outfit has no background entry, so the lobby character shows BgDefault, placed at
    // z = 10.
    EXPECT_EQ(Worn(lobby, EquipSlot::BackGr), "backgr-0");
    EXPECT_EQ(Position(lobby, EquipSlot::BackGr), Vector3(0, 0, 10));
    // Dressing from a saved outfit is not a player's change and sends no report.
    EXPECT_TRUE(done.empty());
}

TEST_F(MainCharacterControllerTest, ARestoreStillLoadingOverwritesWhatWasPutOnMeanwhile) {
    User().LobbyItems = {{EquipSlot::Hat, ""}, {EquipSlot::Hair, "hair-501"}};
    auto* lobby = Build(true);
    // The character hears events from the start, before its catalogues are loaded, so the hat
    // shows at once. The saved entry for that slot is empty and is applied later, which removes
    // the hat again.
    Wear("hat-1");
    EXPECT_EQ(Worn(lobby, EquipSlot::Hat), "hat-1");
    LoadFrames();
    EXPECT_EQ(Worn(lobby, EquipSlot::Hat), "");
    EXPECT_EQ(Worn(lobby, EquipSlot::Hair), "hair-501");
}

// One failing catalogue must not stop the others: the shirt falls back to its default while the
// hair is still found.
TEST_F(MainCharacterControllerTest, ACatalogueThatDoesNotLoadLeavesItsItemsUnknown) {
    AssetLoader::SetFailure("Items/Shirt", true);
    User().LobbyItems = {{EquipSlot::Shirt, "shirt-501"}, {EquipSlot::Hair, "hair-501"}};
    auto* lobby = Build(true);
    LoadFrames();
    EXPECT_EQ(Worn(lobby, EquipSlot::Shirt), "shirt-500");
    EXPECT_EQ(Worn(lobby, EquipSlot::Hair), "hair-501");
    int failures = 0;
    for (const auto& entry : engine::Debug::Entries())
        failures +=
            entry.level == engine::LogLevel::Error && entry.text == "Failed to load asset at Items/Shirt";
    // At least one, not exactly one, because a failed load is not cached and may be tried more
    // than once.
    EXPECT_GE(failures, 1);

    auto* chapter = Build(false);
    LoadFrames();
    // The event brings the item itself, so it is shown. Scoring looks the id up in the catalogues,
    // where the shirts are missing, so it counts 0 instead of 2.
    Wear("shirt-501");
    EXPECT_EQ(Worn(chapter, EquipSlot::Shirt), "shirt-501");
    EXPECT_EQ(scores, std::vector<int>{0});
}

TEST_F(MainCharacterControllerTest, StoringAnOutfitUpdatesTheLaterEntryOfASlotAndAddsMissingSlots) {
    BuildReady();
    EventManager::TriggerEvent(GameEvents::ResetCharacterDefault);
    Wear("shirt-501");
    Wear("hat-1");
    // Set after the character was dressed and just before saving, so the save meets a list with a
    // doubled Shirt entry.
    User().LobbyItems = {{EquipSlot::Shirt, "old"}, {EquipSlot::Hair, ""}, {EquipSlot::Shirt, "older"}};
    EventManager::TriggerEvent(GameEvents::SaveCharacterLobby);

    const auto& stored = User().LobbyItems;
    // The rig has 15 slots and two of them, Shirt and Hair, are already listed, so 13 are appended
    // to the 3 entries: 16 in all. The null entry in items adds nothing.
    ASSERT_EQ(stored.size(), 3 + RigSlots.size() - 2);
    // With two entries for a slot only the later one is updated. That matches the restore, where
    // the later entry wins, so the stale first id has no effect.
    EXPECT_EQ(stored[0].Id, "old");
    EXPECT_EQ(stored[1].Id, "hair-510");
    EXPECT_EQ(stored[2].Id, "shirt-501");
    std::vector<EquipSlot> added;
    std::map<EquipSlot, std::string> addedIds;
    for (size_t i = 3; i < stored.size(); ++i) {
        added.push_back(stored[i].Slot);
        addedIds[stored[i].Slot] = stored[i].Id;
    }
    std::vector<EquipSlot> expected;
    for (EquipSlot slot : RigSlots)
        if (slot != EquipSlot::Shirt && slot != EquipSlot::Hair) expected.push_back(slot);
    // New entries follow the order of the rig's items. This check also proves that JumpSuit was
    // stored at all, since addedIds would give an empty text for a missing slot too.
    EXPECT_EQ(added, expected);
    EXPECT_EQ(addedIds[EquipSlot::Skin], "skin-500");
    EXPECT_EQ(addedIds[EquipSlot::Hat], "hat-1");
    EXPECT_EQ(addedIds[EquipSlot::JumpSuit], "");
    EXPECT_EQ(addedIds[EquipSlot::BackGr], "backgr-0");
}

TEST_F(MainCharacterControllerTest, TheStoryOutfitComesBackOnTheNextChaptersCharacter) {
    auto* finished = BuildReady();
    EventManager::TriggerEvent(GameEvents::ResetCharacterDefault);
    Wear("hat-2");
    Wear("jumpsuit-1");
    Wear("makeup-3");
    EventManager::TriggerEvent(GameEvents::SaveCharacterStory);
    // Switched off, the old character stops hearing events but keeps what it wore, which is
    // compared further down.
    finished->GetGameObject()->SetActive(false);

    auto* next = Build(false);
    Frames();
    // The frames before this call let the new character finish its first dressing, so that the
    // restore comes last. The frames after it let the restore complete.
    next->LoadLastOutfit();
    Frames();
    EXPECT_EQ(Worn(next, EquipSlot::Hat), "hat-2");
    EXPECT_EQ(Worn(next, EquipSlot::JumpSuit), "jumpsuit-1");
    EXPECT_EQ(Worn(next, EquipSlot::FacePaint), "makeup-3");
    EXPECT_EQ(Worn(next, EquipSlot::Hair), "hair-510");
    // Emptied by the jumpsuit and stored empty, which a restore shows as the slot's default.
    EXPECT_EQ(Worn(finished, EquipSlot::Shirt), "");
    EXPECT_EQ(Worn(next, EquipSlot::Shirt), "shirt-500");
    // Only the three Wear calls reported; the reset, the save and the restore did not.
    EXPECT_EQ(done.size(), 3u);
}

TEST_F(MainCharacterControllerTest, AResetShowsTheDefaultsOfCreationAndTheBackHairOfTheMoment) {
    auto* character = BuildReady();
    EXPECT_EQ(Worn(character, EquipSlot::Skin), "skin-500");
    // Moved by hand to show that a reset changes the skin's sprite but leaves its position, while
    // the hat slot goes back to zero.
    Slot(character, EquipSlot::Skin)->front->GetTransform()->SetLocalPosition({1, 1, 1});
    Wear("shirt-501");
    Wear("hat-1");
    // The id changes from 0 to 1 after creation. The reset still uses entry 0 for skin, shirt and
    // front hair, but reads the id again for the back hair, which gives hairback-501 at height
    // 3.1.
    User().CharacterId = 1;

    EventManager::TriggerEvent(GameEvents::ResetCharacterDefault);
    EXPECT_EQ(Worn(character, EquipSlot::Skin), "skin-500");
    EXPECT_EQ(Position(character, EquipSlot::Skin), Vector3(1, 1, 1));
    EXPECT_EQ(Worn(character, EquipSlot::Shirt), "shirt-500");
    EXPECT_EQ(Slot(character, EquipSlot::Shirt)->behaid->Sprite(), nullptr);
    EXPECT_EQ(Worn(character, EquipSlot::Hair), "hair-510");
    EXPECT_EQ(Position(character, EquipSlot::Hair), Vector3(0, 3.2f, 0));
    EXPECT_EQ(Worn(character, EquipSlot::Hat), "");
    EXPECT_EQ(Position(character, EquipSlot::Hat), Vector3::zero());
    EXPECT_EQ(character->hairBehaid->Sprite()->Name(), "hairback-501");
    EXPECT_EQ(character->hairBehaid->GetTransform()->LocalPosition(), Vector3(0, 3.1f, 1));
}

TEST_F(MainCharacterControllerTest, TheFirstEnableDressesTheSkinOfTheCharacterOfCreation) {
    User().CharacterId = 2;
    WarmCatalogues();
    auto* character = Build(false);
    // Nothing is dressed within Build itself; the skin arrives in a later frame.
    EXPECT_EQ(Worn(character, EquipSlot::Skin), "");
    Frames();
    EXPECT_EQ(Worn(character, EquipSlot::Skin), "skin-502");
    // A chapter's character gets no background until a reset or a restore gives it one.
    EXPECT_EQ(Worn(character, EquipSlot::BackGr), "");
}

TEST_F(MainCharacterControllerTest, TheZoomPresetsTakeHalfASecondAndALaterOneTakesOver) {
    auto* character = BuildReady();
    auto* root = character->GetTransform();
    EventManager::TriggerEvent(GameEvents::ShowFace);
    // 0.55 seconds leaves a small margin over the half second that the move takes.
    engine::Engine::StepSeconds(0.55);
    EXPECT_NEAR(root->LocalScale().x, 1.5f, 1e-4f);
    EXPECT_NEAR(root->LocalPosition().y, -4.1f, 1e-4f);

    EventManager::TriggerEvent(GameEvents::ShowDefaultCharPosInLobby);
    // Stops the first move halfway, so the next event has to replace a running one. If both kept
    // running, the final scale and height could miss the values of ShowBody.
    engine::Engine::StepSeconds(0.25);
    EventManager::TriggerEvent(GameEvents::ShowBody);
    engine::Engine::StepSeconds(0.55);
    EXPECT_NEAR(root->LocalScale().z, 0.7f, 1e-4f);
    EXPECT_NEAR(root->LocalPosition().y, 4.67f, 1e-4f);
}

TEST_F(MainCharacterControllerTest, MaskingLeavesTheBackgroundAlone) {
    auto* character = BuildReady();
    character->OnMask(true);
    for (EquipSlot slot : RigSlots) {
        auto expected = slot == EquipSlot::BackGr ? SpriteMaskInteraction::None
                                                  : SpriteMaskInteraction::VisibleInsideMask;
        EXPECT_EQ(Slot(character, slot)->front->MaskInteraction(), expected) << static_cast<int>(slot);
    }
    // The renderer behind a slot has to follow the front one, or hair would stick out of the mask.
    EXPECT_EQ(Slot(character, EquipSlot::Hair)->behaid->MaskInteraction(),
              SpriteMaskInteraction::VisibleInsideMask);
    character->OnMask(false);
    EXPECT_EQ(Slot(character, EquipSlot::Hair)->behaid->MaskInteraction(), SpriteMaskInteraction::None);
    EXPECT_EQ(Slot(character, EquipSlot::Hat)->front->MaskInteraction(), SpriteMaskInteraction::None);
}

TEST_F(MainCharacterControllerTest, ACharacterIdTheRigHasNoDefaultsForShowsNothingThere) {
    // The lists end at index 2, so 7 is out of range: the slots and the back hair stay empty and a
    // warning names the list. The background does not depend on the character and still appears.
    User().CharacterId = 7;
    auto* character = BuildReady();
    EventManager::TriggerEvent(GameEvents::ResetCharacterDefault);
    EXPECT_EQ(Worn(character, EquipSlot::Skin), "");
    EXPECT_EQ(Worn(character, EquipSlot::Shirt), "");
    EXPECT_EQ(Worn(character, EquipSlot::BackGr), "backgr-0");
    EXPECT_EQ(character->hairBehaid->Sprite(), nullptr);
    bool warned = false;
    for (const auto& entry : engine::Debug::Entries())
        warned |= entry.level == engine::LogLevel::Warning &&
                  entry.text == "[MainCharacterController] skinDefault has no entry for character 7.";
    EXPECT_TRUE(warned);
}

} // namespace
