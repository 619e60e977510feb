#pragma once
// One wardrobe item as its catalogue authors it: id, sprites and where they draw, story and work tags,
// how it is owned and what it costs.
#include "engine/math/Vector3.h"
#include "engine/render/Sprite.h"
#include "game/core/items/EquipSlot.h"
#include "game/core/items/ItemCategory.h"
#include "game/core/items/ItemPrice.h"
#include "game/core/items/UnlockType.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class ItemData {
public:
    // "hair-500"; an id ending in "-0" is its category's default item.
    std::string Id{};
    // Named like the id: the character knows a worn item by the name of this sprite.
    std::shared_ptr<engine::Sprite> Front{};
    // Drawn behind the body on the slot's second renderer; may be empty.
    std::shared_ptr<engine::Sprite> Behaid{};
    std::shared_ptr<engine::Sprite> ButtonSp{};
    ItemCategory Category = ItemCategory::Skin;
    ::EquipSlot EquipSlot = ::EquipSlot::Skin;
    int32_t FrontLayer = 0;
    int32_t BehaidLayer = 0;
    engine::Vector3 FrontPos{};
    engine::Vector3 BehaidPos{};
    // Each a free word, a chapter number and a points value joined by "_": "cute_3_10".
    std::vector<std::string> StoryTags{};
    // The duel themes it may be offered in, each a theme's number as decimal text.
    std::vector<std::string> WorkTags{};
    ::UnlockType UnlockType = ::UnlockType::Default;
    ItemPrice Price{};

    // The wardrobe button changes its own copy, never the catalogue's record; sprites stay shared.
    ItemData Clone() const { return *this; }
};
