#pragma once
// The one way to the player's unlock records. It works on the player state's own list, in place, and
// never saves: what it adds or flips reaches the save file with the next save of the player state.
#include "game/core/items/ItemStateData.h"
#include "game/core/singleton/Singleton.h"

#include <memory>
#include <string>
#include <vector>

class ItemStateManager : public Singleton<ItemStateManager> {
public:
    // The item's record; an id without one gets a new locked record, appended. The wardrobe button
    // keeps the record it is given, so it sees a later Unlock of that id.
    std::shared_ptr<ItemStateData> GetItemStateData(const std::string& itemId);
    // Adds nothing.
    bool IsUnlocked(const std::string& itemId) const;
    // An id without a record gets one that is already unlocked.
    void Unlock(const std::string& itemId);

private:
    static std::vector<std::shared_ptr<ItemStateData>>& unlockedItems();
    static std::shared_ptr<ItemStateData> Find(const std::string& itemId);
};
