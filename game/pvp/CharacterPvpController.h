#pragma once
// One of the duel's two dolls: a set of slot renderers that starts each duel empty and puts on the
// items it is told to, keeping a one-piece suit and a top or bottom apart. The player's doll hears the
// picks of the offer buttons, the opponent's the picks made for it at Done; each only while it shows.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/core/items/ItemData.h"
#include "game/items/EquipSlotBase.h"

#include <vector>

class CharacterPvpController : public engine::Behaviour {
public:
    std::string TypeName() const override { return "CharacterPvpController"; }

    // Set by the scene.
    bool isChar = false;
    std::vector<engine::Ref<game::EquipSlotBase>> items;

    // An item without an id is no item and changes nothing.
    void ChangeItemHandle(const ItemData& itemData);
    void ResetBodyDefault();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    game::EquipSlotBase* FirstSlot(EquipSlot slot) const;
    static void Empty(game::EquipSlotBase* slot);
};
