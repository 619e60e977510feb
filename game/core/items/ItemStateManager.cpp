/*
 * Answers questions about item ownership by walking the unlock list in the local player data,
 * which is fetched afresh on each call and compared id by id. Lookup with creation and unlocking
 * both append only after a miss, so they add no second record for an id.
 */
#include "game/core/items/ItemStateManager.h"

#include "game/core/data/DataManager.h"

std::vector<std::shared_ptr<ItemStateData>>& ItemStateManager::unlockedItems() {
    return Kelu::BinaryData::DataManager::Instance().LocalData().UnlockedItems();
}

std::shared_ptr<ItemStateData> ItemStateManager::Find(const std::string& itemId) {
    for (const auto& state : unlockedItems())
        if (state->ItemId == itemId) return state;
    return nullptr;
}

std::shared_ptr<ItemStateData> ItemStateManager::GetItemStateData(const std::string& itemId) {
    if (auto state = Find(itemId)) return state;
    return unlockedItems().emplace_back(std::make_shared<ItemStateData>(itemId));
}

// A locked match does not end the walk: should the list hold two records of one id, either being
// unlocked is enough.
bool ItemStateManager::IsUnlocked(const std::string& itemId) const {
    for (const auto& state : unlockedItems())
        if (state->ItemId == itemId && state->IsUnlocked) return true;
    return false;
}

void ItemStateManager::Unlock(const std::string& itemId) {
    if (auto state = Find(itemId)) {
        state->IsUnlocked = true;
        return;
    }
    auto state = std::make_shared<ItemStateData>(itemId);
    state->IsUnlocked = true;
    unlockedItems().push_back(std::move(state));
}
