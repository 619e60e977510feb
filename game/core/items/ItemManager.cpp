/*
 * Keeps one lock state per configured item id, created in Awake; before that, unlocking does
 * nothing.
 */
#include "game/core/items/ItemManager.h"

void ItemManager::Awake() {
    // try_emplace leaves an existing state alone, so a repeated id or a second Awake does not lock
    // an item again.
    for (const auto& item : allItemConfigs)
        if (item) itemStates.try_emplace(item->Id, item->Id);
}

bool ItemManager::IsUnlocked(const std::string& itemId) const {
    auto it = itemStates.find(itemId);
    return it != itemStates.end() && it->second.IsUnlocked;
}

void ItemManager::UnlockItem(const std::string& itemId) {
    if (auto it = itemStates.find(itemId); it != itemStates.end()) it->second.IsUnlocked = true;
}

std::shared_ptr<const ItemData> ItemManager::GetItemConfig(const std::string& itemId) const {
    for (const auto& item : allItemConfigs)
        if (item && item->Id == itemId) return item;
    return nullptr;
}
