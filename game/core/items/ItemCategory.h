#pragma once
// What the wardrobe's tabs and the item catalogues are cut by. Kept as its number in the save file, so
// the order is fixed; the first seven are the main garments.
#include <cstdint>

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
