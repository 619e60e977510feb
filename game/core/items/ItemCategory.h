#pragma once
// What the wardrobe's tabs and the item catalogues are cut by. Kept as its number in the save file, so
// the order is fixed; the first seven are the main garments.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

enum class ItemCategory : int32_t {
    Skin,
    Hair,
    JumpSuit,
    Shirt,
    Pants,
    Jacket,
    Shoes,
    BackGr,
    Hat,
    Socks,
    Bag,
    MakeUp,
    Scarf,
    Gloves,
    Glasses,
    HairClip,
    Necklace,
    Earrings,
};

// One past the last category, for walking every category in order.
inline constexpr int32_t ItemCategoryCount = static_cast<int32_t>(ItemCategory::Earrings) + 1;

// The member's name, which completes a catalogue's key ("Items/" + "Hair"); a number that names no
// member gives its digits.
std::string ItemCategoryName(ItemCategory category);
std::optional<ItemCategory> ItemCategoryFromName(std::string_view name);
