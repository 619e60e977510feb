#include "game/wardrobe/ObjectPoolManager.h"

#include "engine/core/GameObject.h"

namespace {

// A made copy is named after its template with "(Clone)" added, and given back under that name.
std::string PoolKey(const std::string& objectName) {
    std::string key = objectName;
    const std::string clone = "(Clone)";
    for (auto at = key.find(clone); at != std::string::npos; at = key.find(clone))
        key.erase(at, clone.size());
    const auto first = key.find_first_not_of(" \t\n\r");
    if (first == std::string::npos) return {};
    const auto last = key.find_last_not_of(" \t\n\r");
    return key.substr(first, last - first + 1);
}

} // namespace

ItemBase* ObjectPoolManager::SpawnItemBase() {
    return itemPool.GetObject(itemBaseTemplate.Name(), itemBaseTemplate, canvasParent.get());
}

void ObjectPoolManager::RemoveItemBase(ItemBase* item) {
    itemPool.ReturnObject(PoolKey(item->GetGameObject()->Name()), item, canvasParent.get());
}
