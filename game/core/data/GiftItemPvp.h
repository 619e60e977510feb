#pragma once
// The duel gift being earned: the item, how many duels are still needed and the item's catalogue.
// A countUnlock of 0 or less means no gift is under way.
#include "game/core/items/ItemCategory.h"
#include "studio/common/JsonFields.h"

#include <cstdint>
#include <string>

class GiftItemPvp {
public:
    std::string Id;
    int32_t countUnlock = 0;
    ItemCategory Category = ItemCategory::Skin;

    void Fields(Kelu::Common::JsonFields& fields) {
        fields.Field("Id", Id);
        fields.Field("countUnlock", countUnlock);
        fields.Field("Category", Category);
    }
};
