/*
 * Dresses a doll by passing items to the slot objects in its list. Enabling the doll empties its
 * slots and subscribes it to one item event, chosen by isChar. An item that arrives goes to the
 * first slot that accepts its type, after the slots it cannot be worn with are cleared.
 */
#include "game/pvp/CharacterPvpController.h"

#include "game/core/events/EventManager.h"

using Callback = EventManager::Callback<ItemData>;

namespace {

GameEvents HeardEvent(bool isChar) {
    return isChar ? GameEvents::OnChangeItem : GameEvents::OnChangeItemUser;
}

} // namespace

void CharacterPvpController::OnEnable() {
    ResetBodyDefault();
    EventManager::RegisterEvent<ItemData>(HeardEvent(isChar),
                                          Callback::Bind<&CharacterPvpController::ChangeItemHandle>(this));
}

// isChar must hold the same value as at OnEnable, since it picks the event to unregister from.
void CharacterPvpController::OnDisable() {
    EventManager::UnRegisterEvent<ItemData>(HeardEvent(isChar),
                                            Callback::Bind<&CharacterPvpController::ChangeItemHandle>(this));
}

game::EquipSlotBase* CharacterPvpController::FirstSlot(EquipSlot slot) const {
    for (const auto& item : items)
        if (item && item->CheckEquipSLot(slot)) return item.get();
    return nullptr;
}

void CharacterPvpController::Empty(game::EquipSlotBase* slot) {
    if (slot) slot->SetUpDefault(nullptr, {0, 0, 0});
}

void CharacterPvpController::ResetBodyDefault() {
    for (const auto& item : items)
        Empty(item.get());
}

void CharacterPvpController::ChangeItemHandle(const ItemData& itemData) {
    if (itemData.Id.empty()) return;
    game::EquipSlotBase* target = FirstSlot(itemData.EquipSlot);
    // Leaving before the clearing below keeps the outfit as it was when the doll has no slot for
    // the item.
    if (!target) return;
    if (itemData.EquipSlot == EquipSlot::JumpSuit) {
        Empty(FirstSlot(EquipSlot::Shirt));
        Empty(FirstSlot(EquipSlot::Pants));
    } else if (itemData.EquipSlot == EquipSlot::Shirt || itemData.EquipSlot == EquipSlot::Pants) {
        Empty(FirstSlot(EquipSlot::JumpSuit));
    }
    target->OnChangeItemHandle(itemData);
}
