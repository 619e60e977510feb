#pragma once
// Whether the player owns one wardrobe item; one element of the player state's unlock list.
#include "studio/common/JsonFields.h"

#include <string>
#include <utility>

class ItemStateData {
public:
    ItemStateData() = default;
    explicit ItemStateData(std::string itemId) : ItemId(std::move(itemId)) {}

    std::string ItemId;
    bool IsUnlocked = false;

    void Fields(Kelu::Common::JsonFields& fields) {
        fields.Field("ItemId", ItemId);
        fields.Field("IsUnlocked", IsUnlocked);
    }
};
