#pragma once
// One slot of a saved outfit: the slot and the id of the item worn on it (empty for nothing).
#include "game/core/items/EquipSlot.h"
#include "studio/common/JsonFields.h"

#include <string>

class LobbyItemData {
public:
    EquipSlot Slot = EquipSlot::Skin;
    std::string Id;

    void Fields(Kelu::Common::JsonFields& fields) {
        fields.Field("Slot", Slot);
        fields.Field("Id", Id);
    }
};
