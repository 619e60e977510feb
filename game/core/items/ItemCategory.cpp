/*
 * Converts between categories and their names, using the category's number as the index into one
 * table.
 */
#include "game/core/items/ItemCategory.h"

#include <array>

namespace {

// Must keep the enum's order, since position is the only link: Hair is 1, so Names[1] is "Hair".
constexpr std::array<std::string_view, ItemCategoryCount> Names{
    "Skin",  "Hair", "JumpSuit", "Shirt", "Pants",  "Jacket",  "Shoes",    "BackGr",   "Hat",
    "Socks", "Bag",  "MakeUp",   "Scarf", "Gloves", "Glasses", "HairClip", "Necklace", "Earrings",
};

} // namespace

std::string ItemCategoryName(ItemCategory category) {
    const auto index = static_cast<int32_t>(category);
    // Checked before indexing, because a number cast to the enum may lie outside the table; 18
    // gives "18".
    if (index < 0 || index >= ItemCategoryCount) return std::to_string(index);
    return std::string(Names[static_cast<size_t>(index)]);
}

std::optional<ItemCategory> ItemCategoryFromName(std::string_view name) {
    for (size_t i = 0; i < Names.size(); ++i)
        if (Names[i] == name) return static_cast<ItemCategory>(i);
    return std::nullopt;
}
