#pragma once
// An in-memory registry of item states beside the persisted one: it starts every configured item
// locked and never saves. No screen uses it.
#include "game/core/items/ItemDataBase.h"
#include "game/core/items/ItemStateData.h"
#include "game/core/singleton/Singleton.h"

#include <map>
#include <memory>
#include <string>

class ItemManager : public Singleton<ItemManager> {
public:
    bool IsUnlocked(const std::string& itemId) const;
    // An id it holds no state for is ignored.
    void UnlockItem(const std::string& itemId);
    // The first configured item with that id, or none.
    std::shared_ptr<const ItemData> GetItemConfig(const std::string& itemId) const;

    // Set by the scene.
    ItemList allItemConfigs;

protected:
    void Awake() override;

private:
    std::map<std::string, ItemStateData> itemStates;
};
