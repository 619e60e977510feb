#pragma once
// One item button of the wardrobe and of the duel's offers: puts an owned item on the character and
// sells a locked one for coins or for a rewarded ad.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/EventHandlers.h"
#include "game/core/items/ItemData.h"
#include "game/core/items/ItemStateData.h"

#include <memory>
#include <string>

namespace engine {
class Button;
class GameObject;
class Image;
class RichTextLabel;
} // namespace engine

class ItemBase : public engine::Behaviour, public engine::IPointerDownHandler {
public:
    // Binds the button to an item; the owner calls it after spawning, and again on every reuse.
    void Init(const ItemData& itemData, std::shared_ptr<ItemStateData> itemStateData);
    void OnPointerDown(engine::PointerEventData& eventData) override;
    void OnItemClicked();

    std::string TypeName() const override { return "ItemBase"; }

    // Set by the template.
    engine::Ref<engine::Image> sp;
    engine::Ref<engine::Button> select;
    engine::Ref<engine::GameObject> ads;
    engine::Ref<engine::GameObject> coin;
    engine::Ref<engine::RichTextLabel> priceText;
    // The duel's buttons draw their outline through an event of their own.
    bool isWork = false;
    ItemData itemEventData;
    std::shared_ptr<ItemStateData> itemState;
    float clickAsPointerDownRate = 0;

protected:
    void Awake() override;
    void OnDisable() override;

private:
    void HandleItemAction();
    void SelectItem();
    void UnlockByCoin(const std::string& itemId, int amount);
    void UnlockByAds(const std::string& itemId);
    bool IsLockedAdItem() const;
};
