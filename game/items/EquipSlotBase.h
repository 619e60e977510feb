#pragma once
// One renderer of a character rig: it draws whatever item is put on its slot. The item it shows is
// known by the name of its front sprite, which is the item's id.
#include "engine/core/Component.h"
#include "engine/math/Vector3.h"
#include "engine/render/SpriteRenderer.h"
#include "game/core/items/EquipSlot.h"
#include "game/core/items/ItemData.h"

#include <memory>
#include <string>

namespace game {

class EquipSlotBase : public engine::Behaviour {
public:
    // Does nothing unless the item is for this slot.
    void OnChangeItemHandle(const ItemData& itemData);
    // The slot's default look (no sprite allowed): the behind sprite goes, the default sorting order
    // comes back, and the front moves to `frontPos` unless this is the skin, which never moves.
    void SetUpDefault(std::shared_ptr<engine::Sprite> front, engine::Vector3 frontPos);
    bool CheckEquipSLot(EquipSlot equipSlot) const { return equipSlot == slot; }
    EquipSlot GetEquipSlot() const { return slot; }
    // The worn item's id; empty when the front renderer shows nothing.
    std::string GetItemId() const;
    // Inside a sprite mask only, or regardless of masks.
    void OnMask(bool isActive);

    // Set by the rig; `front` is the renderer on this object, found when the component is created.
    EquipSlot slot = EquipSlot::Skin;
    engine::Ref<engine::SpriteRenderer> front;
    // The part of an item that lies behind the body; many slots have none.
    engine::Ref<engine::SpriteRenderer> behaid;
    int frontDefautLayer = 0;

protected:
    void Awake() override;

private:
    engine::SpriteRenderer& Front() const;
};

} // namespace game
