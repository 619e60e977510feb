/*
 * Gives items in two ways that meet in one panel. SetupGiftStory looks for a locked Story item
 * and, when it finds one, starts listening for ShowGiftStory, which gives it. ShowGiftPvp moves a
 * countdown kept in the user data on by one and unlocks its item at zero. Both paths leave the
 * item's sprite in currentSp, which ShowPanel reads, so it has to be set before the panel is
 * shown.
 */
#include "game/story/GiftController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RichTextLabel.h"
#include "engine/ui/Slider.h"
#include "game/animations/AnimationFade.h"
#include "game/animations/AnimationScale.h"
#include "game/core/data/UserData.h"
#include "game/core/events/EventManager.h"
#include "game/core/items/ItemStateManager.h"
#include "game/core/wrappers/AssetProvider.h"
#include "game/others/TweenCustom.h"
#include "game/story/StoryHelpers.h"

namespace game {

using Action = EventManager::Action;

void GiftController::Awake() {
    EventManager::RegisterEvent(GameEvents::SetupGiftStory, Action::Bind<&GiftController::SetDataGiftStory>(this));
    EventManager::RegisterEvent(GameEvents::ShowGiftPvp, Action::Bind<&GiftController::SetDataGift>(this));
    if (next) next->OnClick().AddListener(engine::Delegate<void()>::Bind<&GiftController::Hide>(this));
}

void GiftController::OnDestroy() {
    EventManager::UnRegisterEvent(GameEvents::SetupGiftStory, Action::Bind<&GiftController::SetDataGiftStory>(this));
    EventManager::UnRegisterEvent(GameEvents::ShowGiftPvp, Action::Bind<&GiftController::SetDataGift>(this));
    // Registered while arming and not in Awake, so it may still be in place if the armed gift was
    // not given.
    EventManager::UnRegisterEvent(GameEvents::ShowGiftStory, Action::Bind<&GiftController::ShowGift>(this));
}

engine::Task<ItemList> GiftController::GetItemDataBaseAsync(ItemCategory category) {
    auto catalogue = co_await Kelu::Common::AssetManagement::AssetProvider::LoadItemByCategoryAsync(ItemCategoryName(category));
    co_return catalogue ? catalogue->items : ItemList{};
}

// Awaits one category's catalogue at a time and returns at the first match, so the categories
// after it are not loaded. The result is null when no item of this type is still locked.
engine::Task<std::shared_ptr<const ItemData>> GiftController::FindLockedAsync(UnlockType type) {
    for (int32_t i = 0; i < ItemCategoryCount; ++i) {
        const ItemList list = co_await GetItemDataBaseAsync(static_cast<ItemCategory>(i));
        for (const auto& candidate : list)
            if (candidate && candidate->UnlockType == type && !ItemStateManager::Instance()->IsUnlocked(candidate->Id))
                co_return candidate;
    }
    co_return nullptr;
}

void GiftController::SetDataGiftStory() {
    ArmStoryGiftAsync().Forget();
}

engine::Task<> GiftController::ArmStoryGiftAsync() {
    co_await engine::BindTo{this};
    if (giftIcon) giftIcon->SetActive(true);
    auto found = co_await FindLockedAsync(UnlockType::Story);
    if (found) {
        // The sprite and id are stored before ShowGift is registered, because ShowGift does
        // nothing while the id is empty.
        currentSp = found->ButtonSp;
        curentId = found->Id;
        EventManager::RegisterEvent(GameEvents::ShowGiftStory, Action::Bind<&GiftController::ShowGift>(this));
        co_return;
    }
    // A gift armed in an earlier dress-up and never given must not be given in this one.
    curentId.clear();
    EventManager::UnRegisterEvent(GameEvents::ShowGiftStory, Action::Bind<&GiftController::ShowGift>(this));
    if (giftIcon) giftIcon->SetActive(false);
    engine::Debug::Log("[GiftController] No Story item to unlock.");
}

void GiftController::ShowGift() {
    if (curentId.empty()) return;
    if (giftIcon) TweenCustom::Shake(giftIcon->GetTransform(), 0.15f, 10, 2);
    // Leaves the icon time to shake before the panel opens. A new dress-up can clear the id during
    // this delay, which is why GiveStoryGift tests it again.
    engine::Tweens::DelayedCall(0.3f, [this] { GiveStoryGift(); }).SetLink(this);
}

void GiftController::GiveStoryGift() {
    if (giftIcon) giftIcon->SetActive(false);
    EventManager::UnRegisterEvent(GameEvents::ShowGiftStory, Action::Bind<&GiftController::ShowGift>(this));
    if (curentId.empty()) return;
    ItemStateManager::Instance()->Unlock(curentId);
    if (slider) slider->SetValue(0);
    ShowPanel(StoryCaption);
}

void GiftController::SetDataGift() {
    CountBattleGiftAsync().Forget();
}

// Counts one duel. A new record starts at 3 and the duel that creates it counts at once, so the
// three calls leave 2, 1 and 0, and the third unlocks the item. The slider runs from full down to
// 2/3, 1/3 and 0 in turn.
engine::Task<> GiftController::CountBattleGiftAsync() {
    co_await engine::BindTo{this};
    auto& user = story::User();
    if (user.GiftPvpData && user.GiftPvpData->countUnlock > 0) {
        // A copy, so the category and id stay the same across the await below. The record holds no
        // sprite, so it is looked up again by id and stays null if the item is not found.
        const GiftItemPvp record = *user.GiftPvpData;
        currentSp = nullptr;
        for (const auto& candidate : co_await GetItemDataBaseAsync(record.Category))
            if (candidate && candidate->Id == record.Id) currentSp = candidate->ButtonSp;
    } else {
        auto found = co_await FindLockedAsync(UnlockType::Work);
        // With no locked Work item left there is nothing to count towards, so no record is made
        // and no panel opens.
        if (!found) co_return;
        user.GiftPvpData = GiftItemPvp{found->Id, 3, found->Category};
        currentSp = found->ButtonSp;
    }
    GiftItemPvp& record = *user.GiftPvpData;
    record.countUnlock -= 1;
    // Taken out of the record because the reset below destroys it, while the slider still needs
    // the number.
    const int remaining = record.countUnlock;
    std::string caption;
    if (remaining <= 0) {
        ItemStateManager::Instance()->Unlock(record.Id);
        user.GiftPvpData.reset();
        caption = CompleteCaption;
    } else {
        // With 2 left the caption reads "COMPLETE 2 BATTLE TO UNLOCK".
        caption = engine::Debug::Format(BattleCaption, remaining);
    }
    if (slider) {
        slider->SetValue(1);
        engine::tween::SliderValue(slider.get(), remaining / 3.0f, 1).SetLink(this);
    }
    ShowPanel(caption);
}

void GiftController::ShowPanel(const std::string& caption) {
    if (text) text->SetText(caption);
    if (child) {
        child->SetActive(true);
        if (auto* fade = child->GetComponent<AnimationFade>()) fade->Show();
    }
    if (item) item->SetSprite(currentSp);
    if (fill) fill->SetSprite(currentSp);
    StartGlow();
    if (next) {
        next->GetGameObject()->SetActive(true);
        if (auto* scale = next->GetGameObject()->GetComponent<AnimationScale>()) scale->Show();
    }
}

void GiftController::StartGlow() {
    if (!glow) return;
    // The spin has no end of its own, so a panel shown again before Hide would otherwise start a
    // second one on top of it.
    engine::Tweens::Kill(glow.get());
    // One full turn every five seconds. FastBeyond360 makes -360 a whole turn instead of no turn,
    // and Incremental carries each loop on from the last angle.
    engine::tween::LocalRotate(glow.get(), {0, 0, -360}, 5, engine::RotateMode::FastBeyond360)
        .SetEase(engine::Ease::Linear)
        .SetLoops(-1, engine::LoopType::Incremental)
        .SetLink(this);
}

// Switches off only the button; the panel itself is left to its fade. Killing the glow's tweens
// here is what ends the endless spin.
void GiftController::Hide() {
    if (next) next->GetGameObject()->SetActive(false);
    if (child)
        if (auto* fade = child->GetComponent<AnimationFade>()) fade->Hide();
    if (glow) engine::Tweens::Kill(glow.get());
}

} // namespace game
