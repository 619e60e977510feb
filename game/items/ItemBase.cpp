/*
 * Takes a press or click on an item to one of three ends: selecting it, buying it with coins or
 * showing a rewarded ad. Init binds the data and the click, and both OnItemClicked and
 * OnPointerDown lead into HandleItemAction. A successful purchase unlocks the item, hides its
 * badge and selects it in the same callback.
 */
#include "game/items/ItemBase.h"

#include "engine/core/GameObject.h"
#include "engine/platform/Random.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RichTextLabel.h"
#include "game/controllers/CoinController.h"
#include "game/core/events/EventManager.h"
#include "game/core/items/ItemStateManager.h"
#include "platform/ads/AdsController.h"
#include "platform/analytics/RemoteConfigManager.h"

#include <utility>

namespace {

constexpr const char* BuyItemPlacement = "buy_item";

void ShowBadge(const engine::Ref<engine::GameObject>& badge, bool visible) {
    if (badge) badge->SetActive(visible);
}

} // namespace

void ItemBase::Awake() {
    clickAsPointerDownRate = platform::RemoteConfigManager::isClickItemOnRewardAdsValue;
}

// Undoes what a press or Init left behind: the button is made clickable again in case an ad
// callback never came, and its listeners go, so Init must run again before clicks work.
void ItemBase::OnDisable() {
    if (!select) return;
    select->OnClick().RemoveAllListeners();
    select->SetInteractable(true);
}

void ItemBase::Init(const ItemData& itemData, std::shared_ptr<ItemStateData> itemStateData) {
    // The item is the button's own copy, while the state object is shared, so later changes to it
    // are seen by the lock checks.
    itemEventData = itemData.Clone();
    itemState = std::move(itemStateData);
    if (sp) sp->SetSprite(itemEventData.ButtonSp);
    if (priceText) priceText->SetText(std::to_string(itemEventData.Price.amount));
    // Without a state neither badge shows, whatever the price.
    const bool locked = itemState && !itemState->IsUnlocked;
    ShowBadge(ads, locked && itemEventData.Price.priceType == PriceType::Ads);
    ShowBadge(coin, locked && itemEventData.Price.priceType == PriceType::Coin);
    if (select) {
        // Cleared first because Init runs again on reuse; a second listener would handle one click
        // twice.
        select->OnClick().RemoveAllListeners();
        select->OnClick().AddListener(engine::UiEvent<>::Callback::Bind<&ItemBase::OnItemClicked>(this));
    }
}

void ItemBase::OnItemClicked() {
    HandleItemAction();
}

bool ItemBase::IsLockedAdItem() const {
    return itemEventData.Price.priceType == PriceType::Ads && itemState && !itemState->IsUnlocked;
}

void ItemBase::OnPointerDown(engine::PointerEventData&) {
    // A press that goes on to scroll the list never clicks, so some presses on ad items sell at once.
    if (!IsLockedAdItem()) return;
    // With a rate of 0.3, a draw of 0.2 goes on to the ad at once and a draw of 0.5 leaves it to
    // the click; a rate of 0 leaves every press to the click.
    if (engine::Random::Value() >= clickAsPointerDownRate) return;
    // The release of this same press must not ask for a second ad.
    if (select) select->SetInteractable(false);
    HandleItemAction();
}

void ItemBase::HandleItemAction() {
    const std::string& id = itemEventData.Id;
    // Ownership is asked of the manager by id, so this works without an itemState.
    if (itemEventData.Price.priceType == PriceType::Free || ItemStateManager::Instance()->IsUnlocked(id)) {
        SelectItem();
        return;
    }
    if (itemEventData.Price.priceType == PriceType::Coin)
        UnlockByCoin(id, itemEventData.Price.amount);
    else if (itemEventData.Price.priceType == PriceType::Ads)
        UnlockByAds(id);
}

void ItemBase::SelectItem() {
    EventManager::TriggerEvent<ItemData>(GameEvents::OnChangeItem, itemEventData);
    // The transform tells the outline's listener which button to frame.
    EventManager::TriggerEvent<engine::Ref<engine::Transform>>(
        isWork ? GameEvents::ShowItemSelectOutLineWork : GameEvents::ShowItemSelectOutLine,
        engine::Ref<engine::Transform>(GetTransform()));
}

void ItemBase::UnlockByCoin(const std::string& itemId, int amount) {
    if (itemState && itemState->IsUnlocked) return;
    // itemId is captured by copy, since the parameter refers to itemEventData.Id, which another
    // Init would overwrite before the callback runs.
    CoinController::Instance()->BuyItemByCoin(amount, CoinController::Action::Bound(this, [this, itemId] {
                                                  ItemStateManager::Instance()->Unlock(itemId);
                                                  // Hidden by hand, because badges are otherwise
                                                  // worked out only in Init.
                                                  ShowBadge(coin, false);
                                                  SelectItem();
                                              }));
}

void ItemBase::UnlockByAds(const std::string& itemId) {
    if (itemState && itemState->IsUnlocked) return;
    using Callback = platform::AdsController::Callback;
    // Both callbacks enable the button that OnPointerDown may have disabled, but only the second
    // unlocks the item.
    platform::AdsController::Instance()->ShowRewardAds(BuyItemPlacement,
                                                       Callback::Bound(this,
                                                                       [this] {
                                                                           if (select)
                                                                               select->SetInteractable(true);
                                                                       }),
                                                       Callback::Bound(this, [this, itemId] {
                                                           ItemStateManager::Instance()->Unlock(itemId);
                                                           ShowBadge(ads, false);
                                                           SelectItem();
                                                           if (select) select->SetInteractable(true);
                                                       }));
}
