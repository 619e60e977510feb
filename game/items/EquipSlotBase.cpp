/*
 * Draws an item's front and behind sprites for one slot, reaching the front renderer through
 * Front(), which throws when there is none. The sprite is also the record of what is worn, as
 * GetItemId reads the id back from its name.
 */
#include "game/items/EquipSlotBase.h"

#include "engine/core/Exceptions.h"
#include "engine/core/GameObject.h"

namespace game {

void EquipSlotBase::Awake() {
    if (!front) front = GetGameObject()->GetComponent<engine::SpriteRenderer>();
}

engine::SpriteRenderer& EquipSlotBase::Front() const {
    // A rig whose root restores an outfit from its own Awake reaches its slots before theirs.
    if (engine::SpriteRenderer* renderer = front.get()) return *renderer;
    if (auto* own = GetGameObject()->GetComponent<engine::SpriteRenderer>()) return *own;
    throw engine::NullReferenceException("[EquipSlotBase] The slot has no sprite renderer.");
}

void EquipSlotBase::OnChangeItemHandle(const ItemData& itemData) {
    // Items for other slots are ignored, so one item can be offered to several slots.
    if (itemData.EquipSlot != slot) return;
    engine::SpriteRenderer& renderer = Front();
    renderer.SetSprite(itemData.Front);
    renderer.GetTransform()->SetLocalPosition(itemData.FrontPos);
    renderer.SetSortingOrder(itemData.FrontLayer);
    // Without a behind renderer the item's front part alone is drawn.
    if (!behaid) return;
    behaid->SetSprite(itemData.Behaid);
    behaid->GetTransform()->SetLocalPosition(itemData.BehaidPos);
    behaid->SetSortingOrder(itemData.BehaidLayer);
}

void EquipSlotBase::SetUpDefault(std::shared_ptr<engine::Sprite> frontSprite, engine::Vector3 frontPos) {
    engine::SpriteRenderer& renderer = Front();
    renderer.SetSprite(std::move(frontSprite));
    if (behaid) behaid->SetSprite(nullptr);
    renderer.SetSortingOrder(frontDefautLayer);
    // A skin keeps the position it has, even one set by an earlier item; other slots take
    // frontPos.
    if (slot != EquipSlot::Skin) renderer.GetTransform()->SetLocalPosition(frontPos);
}

std::string EquipSlotBase::GetItemId() const {
    const auto& sprite = Front().Sprite();
    return sprite ? sprite->Name() : std::string();
}

void EquipSlotBase::OnMask(bool isActive) {
    const auto interaction =
        isActive ? engine::SpriteMaskInteraction::VisibleInsideMask : engine::SpriteMaskInteraction::None;
    Front().SetMaskInteraction(interaction);
    if (behaid) behaid->SetMaskInteraction(interaction);
}

} // namespace game
