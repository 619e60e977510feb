/*
 * Turns catalogue JSON into shared, read-only item records and searches them. Parse passes the
 * entries of "items" one by one to ReadItem, which reads the fields with the small readers above
 * it; a value they cannot accept is reported through Fail on the node that holds it. The lookups
 * then scan the finished list from the front and hand out the same records, not copies.
 */
#include "game/core/items/ItemDataBase.h"

#include "game/core/items/PlaceholderSprite.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string_view>
#include <utility>

namespace {

using Kelu::Common::ContentNode;

// Reads an enum written as its member's name. The index of the name becomes the enum's value, so
// the names must stand in the enum's order and number exactly N; a missing one would leave an
// empty name that an empty text matches.
template <typename E, size_t N> struct NameTable {
    std::array<std::string_view, N> names;

    E Read(const ContentNode& node) const {
        const std::string name = node.String();
        for (size_t i = 0; i < N; ++i)
            if (names[i] == name) return static_cast<E>(i);
        std::string choices;
        for (std::string_view n : names)
            choices += (choices.empty() ? "" : ", ") + std::string(n);
        node.Fail("should be one of " + choices);
    }
};

// Slots and categories have separate tables because their numbers differ: "Shirt" is slot 2 here
// but category 3.
constexpr NameTable<EquipSlot, EquipSlotCount> EquipSlots{{
    "Skin",  "Hair",     "Shirt", "Pants", "Jacket",    "JumpSuit",  "Socks",
    "Shoes", "Gloves",   "Bag",   "Scarf", "Necklace",  "Earrings",  "Glasses",
    "Hat",   "HairClip", "Lens",  "Mouth", "FacePaint", "EyeShadow", "BackGr",
}};
constexpr NameTable<PriceType, 3> PriceTypes{{"Free", "Ads", "Coin"}};
constexpr NameTable<UnlockType, 5> UnlockTypes{{"Default", "Story", "Work", "Special", "Included"}};

// Uses the category's own name functions, so an item's category is spelled just as in the
// catalogue keys.
ItemCategory ReadCategory(const ContentNode& node) {
    if (auto category = ItemCategoryFromName(node.String())) return *category;
    std::string choices;
    for (int32_t i = 0; i < ItemCategoryCount; ++i)
        choices += (i ? ", " : "") + ItemCategoryName(static_cast<ItemCategory>(i));
    node.Fail("should be one of " + choices);
}

// An explicit null means no sprite, which is how an item says it has nothing to draw there.
std::shared_ptr<engine::Sprite> ReadSprite(const ContentNode& node) {
    if (node.IsNull()) return nullptr;
    return PlaceholderSprite::Make(node.String());
}

engine::Vector3 ReadVector(const ContentNode& node) {
    const auto parts = node.Items();
    if (parts.size() != 3) node.Fail("should be a list of three numbers");
    return {parts[0].Float(), parts[1].Float(), parts[2].Float()};
}

std::vector<std::string> ReadStrings(const ContentNode& node) {
    std::vector<std::string> out;
    for (const auto& part : node.Items())
        out.push_back(part.String());
    return out;
}

ItemData ReadItem(const ContentNode& entry) {
    ItemData item;
    item.Id = entry["Id"].String();
    // Checked before the sprite is made, so an item "hair-500" whose Front is "hair-501" is
    // reported here. Reading Front as text also means it cannot take the null that ReadSprite
    // would accept.
    if (entry["Front"].String() != item.Id)
        entry["Front"].Fail("should be the item's id \"" + item.Id +
                            "\": the character knows a worn item by the name of its sprite");
    item.Front = ReadSprite(entry["Front"]);
    // Fields guarded by Has keep the defaults of ItemData when left out; the unguarded ones are
    // read unconditionally.
    if (entry.Has("Behaid")) item.Behaid = ReadSprite(entry["Behaid"]);
    item.ButtonSp = ReadSprite(entry["ButtonSp"]);
    item.Category = ReadCategory(entry["Category"]);
    item.EquipSlot = EquipSlots.Read(entry["EquipSlot"]);
    if (entry.Has("FrontLayer")) item.FrontLayer = entry["FrontLayer"].Int();
    if (entry.Has("BehaidLayer")) item.BehaidLayer = entry["BehaidLayer"].Int();
    if (entry.Has("FrontPos")) item.FrontPos = ReadVector(entry["FrontPos"]);
    if (entry.Has("BehaidPos")) item.BehaidPos = ReadVector(entry["BehaidPos"]);
    if (entry.Has("StoryTags")) item.StoryTags = ReadStrings(entry["StoryTags"]);
    if (entry.Has("WorkTags")) item.WorkTags = ReadStrings(entry["WorkTags"]);
    item.UnlockType = UnlockTypes.Read(entry["UnlockType"]);
    const ContentNode price = entry["Price"];
    item.Price.priceType = PriceTypes.Read(price["priceType"]);
    if (price.Has("amount")) item.Price.amount = price["amount"].Int();
    return item;
}

// Compares whole tags, so "cute_1" does not find "cute_1_5".
bool Holds(const std::vector<std::string>& tags, const std::string& tag) {
    return std::find(tags.begin(), tags.end(), tag) != tags.end();
}

// Shared by both tag lookups, with tagsOf choosing the list to search. An item is added once even
// if it repeats the tag, and no match gives an empty list.
template <typename Tags> ItemList Tagged(const ItemList& items, const std::string& tag, Tags tagsOf) {
    ItemList out;
    for (const auto& item : items)
        if (item && Holds(tagsOf(*item), tag)) out.push_back(item);
    return out;
}

} // namespace

std::shared_ptr<const ItemData> ItemDataBase::GetItemById(const std::string& id) const {
    // Empty entries are skipped because a list given to the constructor, unlike one built by
    // Parse, may hold them.
    for (const auto& item : items)
        if (item && item->Id == id) return item;
    return nullptr;
}

// The written return type makes the lambda hand back a reference; plain deduction would copy the
// tag list for each item tested.
ItemList ItemDataBase::GetItemsByStoryTag(const std::string& tag) const {
    return Tagged(
        items, tag, [](const ItemData& item) -> const auto& { return item.StoryTags; });
}

ItemList ItemDataBase::GetItemsByWorkTag(const std::string& tag) const {
    return Tagged(
        items, tag, [](const ItemData& item) -> const auto& { return item.WorkTags; });
}

// Keeps the file's order and does not merge repeated ids, so GetItemById finds the earlier of two.
std::shared_ptr<ItemDataBase> ItemDataBase::Parse(const ContentNode& data) {
    auto catalogue = std::make_shared<ItemDataBase>();
    for (const auto& entry : data["items"].Items())
        catalogue->items.push_back(std::make_shared<const ItemData>(ReadItem(entry)));
    return catalogue;
}
