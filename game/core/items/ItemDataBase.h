#pragma once
// The item catalogue of one category, loaded by the key "Items/" + the category's name and kept for the
// run. The character also wraps catalogues it has already loaded in instances of its own.
#include "engine/core/Resources.h"
#include "game/core/items/ItemData.h"
#include "studio/common/ContentNode.h"

#include <memory>
#include <string>
#include <vector>

// Shared records: whoever holds an item reads the catalogue's own record.
using ItemList = std::vector<std::shared_ptr<const ItemData>>;

class ItemDataBase : public engine::DataAsset {
public:
    static inline const std::string TypeName = "ItemDataBase";

    ItemDataBase() = default;
    explicit ItemDataBase(ItemList items) : items(std::move(items)) {}

    // The first item with exactly this id (letter case counts), or none.
    std::shared_ptr<const ItemData> GetItemById(const std::string& id) const;
    // A new list of the items holding a tag equal to `tag`, in catalogue order.
    ItemList GetItemsByStoryTag(const std::string& tag) const;
    ItemList GetItemsByWorkTag(const std::string& tag) const;
    // The catalogue's own list, not a copy.
    ItemList& GetItemsByCategory() { return items; }
    const ItemList& GetItemsByCategory() const { return items; }

    // {"items": [{"Id": "hair-500", "Front": "hair-500", "Behaid": "hair-500-back" or null,
    //   "ButtonSp": "hair-500-icon", "Category": "Hair", "EquipSlot": "Hair", "FrontLayer": 13,
    //   "BehaidLayer": 0, "FrontPos": [0, 3, 0], "BehaidPos": [0, 3, 0], "StoryTags": ["cute_1_5"],
    //   "WorkTags": ["0"], "UnlockType": "Default", "Price": {"priceType": "Coin", "amount": 200}}]}.
    // Enumerations are written as their members' names and sprites as their names. Behaid, the layers,
    // the positions, the tags and the price's amount may be left out (none, 0, the origin, no tags).
    // Front must name the item's id.
    static std::shared_ptr<ItemDataBase> Parse(const Kelu::Common::ContentNode& data);

    ItemList items;
};
