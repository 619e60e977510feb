#include "game/items/EquipSlotBase.h"

#include "engine/core/GameObject.h"

namespace game {

void EquipSlotBase::Awake() {
    front = GetComponent<engine::SpriteRenderer>();
}

void EquipSlotBase::OnChangeItemHandle(const ItemData& itemData) {
    if (itemData.EquipSlot != slot) return;
    front->SetSprite(itemData.Front);
    front->GetTransform()->SetLocalPosition(itemData.FrontPos);
    front->SetSortingOrder(itemData.FrontLayer);
    if (!behaid) return;
    behaid->SetSprite(itemData.Behaid);
    behaid->GetTransform()->SetLocalPosition(itemData.BehaidPos);
    behaid->SetSortingOrder(itemData.BehaidLayer);
}

void EquipSlotBase::SetUpDefault(std::shared_ptr<engine::Sprite> frontSprite, engine::Vector3 frontPos) {
    front->SetSprite(std::move(frontSprite));
    if (behaid) behaid->SetSprite(nullptr);
    front->SetSortingOrder(frontDefautLayer);
    if (slot != EquipSlot::Skin) front->GetTransform()->SetLocalPosition(frontPos);
}

std::string EquipSlotBase::GetItemId() const {
    const auto& sprite = front->Sprite();
    return sprite ? sprite->Name() : std::string();
}

void EquipSlotBase::OnMask(bool isActive) {
    const auto interaction =
        isActive ? engine::SpriteMaskInteraction::VisibleInsideMask : engine::SpriteMaskInteraction::None;
    front->SetMaskInteraction(interaction);
    if (behaid) behaid->SetMaskInteraction(interaction);
}

} // namespace game
