/*
 * These tests cover the item catalogue from single items up to the full set of category files.
 * Small catalogues built in memory check cloning and lookups, ParseItems feeds JSON text through
 * the real parser to check defaults and error messages, and a template scene brings up the
 * ItemManager. The last test loads every category through AssetProvider and gathers the items in
 * one map, so that rules spanning categories, such as unique ids and the default outfit, can be
 * checked after the loop.
 */
#include "game/core/items/ItemDataBase.h"

#include "engine/assets/AssetLoader.h"
#include "engine/core/Log.h"
#include "engine/core/Template.h"
#include "game/core/data/UserData.h"
#include "game/core/items/ItemContent.h"
#include "game/core/items/ItemManager.h"
#include "game/core/items/PlaceholderSprite.h"
#include "game/core/wrappers/AssetProvider.h"
#include "support/EngineFixture.h"

#include <nlohmann/json.hpp>

#include <cctype>
#include <charconv>
#include <map>
#include <set>
#include <string>

using Kelu::Common::ContentError;
using Kelu::Common::ContentNode;
using Kelu::Common::AssetManagement::AssetProvider;

namespace {

// The item is filled while still mutable and then moved behind a pointer to const, the form in
// which catalogues hold their items.
std::shared_ptr<const ItemData> Item(std::string id, std::vector<std::string> storyTags = {},
                                     std::vector<std::string> workTags = {}) {
    ItemData item{std::move(id)};
    item.StoryTags = std::move(storyTags);
    item.WorkTags = std::move(workTags);
    return std::make_shared<const ItemData>(std::move(item));
}

std::vector<std::string> Ids(const ItemList& items) {
    std::vector<std::string> ids;
    for (const auto& item : items)
        ids.push_back(item->Id);
    return ids;
}

// A complete item that parses. The malformed cases each replace or add one member, so the reported
// problem can come from that member alone.
nlohmann::json ValidItem() {
    return nlohmann::json::parse(R"({"Id": "hat-1", "Front": "hat-1", "ButtonSp": "hat-1-icon",
        "Category": "Hat", "EquipSlot": "Hat", "UnlockType": "Work", "Price": {"priceType": "Coin", "amount": 120}})");
}

// The second argument to ContentNode::Parse is the name that error messages start with, which the
// malformed-item test relies on.
std::shared_ptr<ItemDataBase> ParseItems(const nlohmann::json& items) {
    const std::string text = nlohmann::json{{"items", items}}.dump();
    return ItemDataBase::Parse(ContentNode::Parse(text, "Items/Hat.json"));
}

class ItemCatalogueTest : public testsupport::EngineTest {};

TEST_F(ItemCatalogueTest, ACloneOwnsItsTagsAndPrice) {
    ItemData original{"shirt-501"};
    original.Front = PlaceholderSprite::Make("shirt-501");
    original.WorkTags = {"3"};
    original.Price = {PriceType::Coin, 150};
    ItemData clone = original.Clone();
    EXPECT_EQ(clone.Id, "shirt-501");
    // The clone holds the same sprite pointer as the original, whereas the edits below show that
    // tags and price are separate copies.
    EXPECT_EQ(clone.Front, original.Front);
    EXPECT_EQ(clone.WorkTags, original.WorkTags);

    clone.StoryTags.push_back("x_1_5");
    clone.WorkTags.push_back("4");
    clone.Price.amount = 1;
    EXPECT_TRUE(original.StoryTags.empty());
    EXPECT_EQ(original.WorkTags, std::vector<std::string>{"3"});
    EXPECT_EQ(original.Price.amount, 150);
}

TEST_F(ItemCatalogueTest, LookupsAreExactAndKeepCatalogueOrder) {
    // The list holds a null entry, which lookups must skip, and hat-1 twice. The lookup by id
    // returns the first hat-1, while tag lookups test each entry, so tag "4" finds hat-2 and then
    // the second hat-1.
    ItemDataBase catalogue({Item("hat-1", {"x_1_5"}, {"3"}), nullptr, Item("hat-2", {"x_1_5"}, {"4"}),
                            Item("hat-1", {}, {"3", "4"})});
    EXPECT_EQ(catalogue.GetItemById("hat-1"), catalogue.items[0]);
    EXPECT_EQ(catalogue.GetItemById("HAT-1"), nullptr);
    EXPECT_EQ(catalogue.GetItemById("hat-9"), nullptr);
    EXPECT_EQ(Ids(catalogue.GetItemsByStoryTag("x_1_5")), (std::vector<std::string>{"hat-1", "hat-2"}));
    EXPECT_EQ(Ids(catalogue.GetItemsByWorkTag("4")), (std::vector<std::string>{"hat-2", "hat-1"}));
    EXPECT_TRUE(catalogue.GetItemsByWorkTag("x").empty());
    // Comparing addresses shows that the call returns the catalogue's own list rather than a copy.
    EXPECT_EQ(&catalogue.GetItemsByCategory(), &catalogue.items);
}

TEST_F(ItemCatalogueTest, AnItemReadsWithItsDefaultsAndNamedSprites) {
    auto catalogue = ParseItems(nlohmann::json::array({ValidItem()}));
    ASSERT_EQ(catalogue->items.size(), 1u);
    const ItemData& hat = *catalogue->items[0];
    EXPECT_EQ(hat.Front->Name(), "hat-1");
    EXPECT_EQ(hat.ButtonSp->Name(), "hat-1-icon");
    // ValidItem leaves out Behaid, FrontPos and StoryTags; they read as a null sprite, a zero
    // vector and an empty list.
    EXPECT_EQ(hat.Behaid, nullptr);
    EXPECT_EQ(hat.Category, ItemCategory::Hat);
    EXPECT_EQ(hat.EquipSlot, EquipSlot::Hat);
    EXPECT_EQ(hat.UnlockType, UnlockType::Work);
    EXPECT_EQ(hat.Price.priceType, PriceType::Coin);
    EXPECT_EQ(hat.Price.amount, 120);
    EXPECT_EQ(hat.FrontPos, engine::Vector3::zero());
    EXPECT_TRUE(hat.StoryTags.empty());
}

TEST_F(ItemCatalogueTest, AMalformedItemFailsNamingItsPlace) {
    struct Case {
        const char* member;
        nlohmann::json value;
        const char* problem;
    };
    // Inside the braces, {0, 1} becomes a JSON array, but {{"amount", 3}} becomes an object,
    // because nlohmann::json treats a list of pairs that start with strings as members.
    const Case cases[] = {
        {"Front", "hat-2", "items[0].Front: should be the item's id \"hat-1\""},
        {"Category", "Hats", "items[0].Category: should be one of Skin, Hair"},
        {"EquipSlot", 14, "items[0].EquipSlot: should be a string"},
        {"FrontPos", {0, 1}, "items[0].FrontPos: should be a list of three numbers"},
        {"UnlockType", "Gift",
         "items[0].UnlockType: should be one of Default, Story, Work, Special, Included"},
        {"Price", {{"amount", 3}}, "items[0].Price: the member \"priceType\" is missing"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.member);
        nlohmann::json item = ValidItem();
        item[c.member] = c.value;
        try {
            ParseItems(nlohmann::json::array({item}));
            ADD_FAILURE() << "parsed";
        } catch (const ContentError& e) {
            // Searches for a substring, so an expected text may stop early, as the Category one
            // does after "Skin, Hair".
            EXPECT_NE(std::string(e.what()).find(std::string("Items/Hat.json: ") + c.problem),
                      std::string::npos)
                << e.what();
        }
    }
}

TEST_F(ItemCatalogueTest, TheItemManagerStartsEveryConfiguredItemLockedOnce) {
    engine::Template scene("Items", [](engine::GameObject& root) {
        // The configs are assigned while the template is being built, so they are in place before
        // Instantiate creates the manager.
        root.AddComponent<ItemManager>()->allItemConfigs = {Item("bag-1"), Item("bag-2"), Item("bag-1")};
    });
    auto* manager = scene.Instantiate<ItemManager>();
    ASSERT_EQ(ItemManager::Instance().get(), manager);
    EXPECT_FALSE(manager->IsUnlocked("bag-1"));
    manager->UnlockItem("bag-1");
    // Unlocking an id that has no config must leave no trace: IsUnlocked still answers false for
    // it below.
    manager->UnlockItem("bag-9");
    EXPECT_TRUE(manager->IsUnlocked("bag-1"));
    EXPECT_FALSE(manager->IsUnlocked("bag-2"));
    EXPECT_FALSE(manager->IsUnlocked("bag-9"));
    EXPECT_EQ(manager->GetItemConfig("bag-1"), manager->allItemConfigs[0]);
    EXPECT_EQ(manager->GetItemConfig("bag-9"), nullptr);
}

// Requires the number to use up the whole text: "5x" parses as 5 but stops before the x and is
// rejected. A value too large for int fails through the error code, and a leading minus is
// accepted.
bool IsWholeNumber(const std::string& text) {
    int value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return !text.empty() && error == std::errc() && end == text.data() + text.size();
}

// The placeholder catalogues, loaded the way the game loads them, hold to what the game's readers expect.
TEST_F(ItemCatalogueTest, EveryCategoryHasACatalogueTheGameCanRead) {
    game::RegisterItemContent();
    std::map<std::string, std::shared_ptr<const ItemData>> byId;
    std::set<UnlockType> unlockTypes;
    for (int32_t i = 0; i < ItemCategoryCount; ++i) {
        const auto category = static_cast<ItemCategory>(i);
        const std::string name = ItemCategoryName(category);
        SCOPED_TRACE(name);
        auto load = AssetProvider::LoadItemByCategoryAsync(name);
        // The load is asynchronous and has to be complete after two frames.
        Frames(2);
        ASSERT_TRUE(load.IsCompletedSuccessfully());
        auto catalogue = load.Result();
        ASSERT_TRUE(catalogue);
        ASSERT_GE(catalogue->items.size(), 3u);
        // Each category needs an item named after it in lower case with "-0", so MakeUp needs
        // "makeup-0". The cast to unsigned char is there because tolower is undefined for negative
        // char values.
        std::string kind = name;
        for (char& ch : kind)
            ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
        EXPECT_TRUE(catalogue->GetItemById(kind + "-0"));
        for (const auto& item : catalogue->items) {
            SCOPED_TRACE(item->Id);
            // The map spans all categories, so an id reused in another category's file fails here
            // as well.
            EXPECT_TRUE(byId.emplace(item->Id, item).second) << "the id is used twice";
            EXPECT_EQ(item->Category, category);
            EXPECT_EQ(item->Front->Name(), item->Id);
            unlockTypes.insert(item->UnlockType);
            for (const auto& tag : item->StoryTags) {
                // A story tag has exactly two underscores with whole numbers after each. In
                // "x_1_5" the cuts are at 1 and 3, giving "1" and "5". With no underscore, cut1 +
                // 1 wraps to 0, the second search also finds nothing, and the assertion stops the
                // test before substr is reached.
                const auto cut1 = tag.find('_');
                const auto cut2 = tag.find('_', cut1 + 1);
                ASSERT_NE(cut2, std::string::npos) << tag;
                EXPECT_EQ(tag.find('_', cut2 + 1), std::string::npos) << tag;
                EXPECT_TRUE(IsWholeNumber(tag.substr(cut1 + 1, cut2 - cut1 - 1))) << tag;
                EXPECT_TRUE(IsWholeNumber(tag.substr(cut2 + 1))) << tag;
            }
            for (const auto& tag : item->WorkTags)
                EXPECT_TRUE(tag.size() == 1 && tag[0] >= '0' && tag[0] <= '9') << tag;
            if (category == ItemCategory::MakeUp) {
                // A range check on the enum, so it depends on the makeup slots staying together
                // from Lens to EyeShadow.
                EXPECT_TRUE(item->EquipSlot >= EquipSlot::Lens && item->EquipSlot <= EquipSlot::EyeShadow);
            }
        }
    }
    // Taken together, the catalogues must use all five unlock types; a single category need not.
    EXPECT_EQ(unlockTypes.size(), 5u);
    EXPECT_EQ(byId.at("makeup-0")->EquipSlot, EquipSlot::Lens);
    // LobbyItems is a data member, so the loop's reference keeps the temporary UserData alive.
    // Each default item must exist in some catalogue and fit the slot it is worn in.
    for (const auto& worn : UserData().LobbyItems) {
        if (worn.Id.empty()) continue;
        SCOPED_TRACE(worn.Id);
        ASSERT_TRUE(byId.count(worn.Id));
        EXPECT_EQ(byId.at(worn.Id)->EquipSlot, worn.Slot);
    }
    // Any log entry above Info level, such as a warning raised while loading, fails the test.
    for (const auto& entry : engine::Debug::Entries())
        EXPECT_EQ(entry.level, engine::LogLevel::Info) << entry.text;
}

} // namespace
