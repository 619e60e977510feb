#pragma once
// The renderer on the character that draws an item. Kept as its number in the save file, so the order
// is fixed; it differs from ItemCategory's and the two are never converted into each other.
#include <cstdint>

enum class EquipSlot : int32_t {
    Skin,
    Hair,
    Shirt,
    Pants,
    Jacket,
    JumpSuit,
    Socks,
    Shoes,
    Gloves,
    Bag,
    Scarf,
    Necklace,
    Earrings,
    Glasses,
    Hat,
    HairClip,
    Lens,
    Mouth,
    FacePaint,
    EyeShadow,
    BackGr,
};

// One past the last slot, for walking every slot in order.
inline constexpr int32_t EquipSlotCount = static_cast<int32_t>(EquipSlot::BackGr) + 1;
