#pragma once
// Keeps the wardrobe's item buttons: a shown category takes them from here and gives them back on
// the next one, so the grid never makes more buttons than its largest category needs.
#include "engine/core/Object.h"
#include "engine/core/Template.h"
#include "game/core/pooling/PoolingObj.h"
#include "game/core/singleton/Singleton.h"
#include "game/items/ItemBase.h"

#include <string>

class ObjectPoolManager : public Singleton<ObjectPoolManager> {
public:
    // A pooled button comes back active where it was given back; otherwise a new one is made.
    ItemBase* SpawnItemBase();
    void RemoveItemBase(ItemBase* item);

    std::string TypeName() const override { return "ObjectPoolManager"; }

    PoolingObj<ItemBase> itemPool;
    // Set by the scene.
    engine::TemplateRef<ItemBase> itemBaseTemplate;
    engine::Ref<engine::Transform> canvasParent;
};
