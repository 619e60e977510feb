/*
 * Runs the dress-up steps: each offers items of one category, lets the player pick, dresses the
 * opponent from the same offer and moves on. Init resets the state and starts the first load,
 * BuildOffer waits for the catalogue and fills the buttons, and OnDoneClick closes the step and
 * either schedules the next load or ends the battle. Waiting work remembers its duel number and
 * step and is dropped when IsCurrent no longer matches them. shownItems and lastShownItems steer
 * new offers away from repeats.
 */
#include "game/pvp/ItemPvpLoader.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/Random.h"
#include "engine/tween/Tweens.h"
#include "game/animations/AnimationScale.h"
#include "game/core/events/EventManager.h"
#include "game/core/items/ItemDataBase.h"
#include "game/core/items/ItemStateManager.h"
#include "game/core/wrappers/AssetProvider.h"
#include "game/others/TweenCustom.h"
#include "platform/ads/AdsController.h"

#include <algorithm>

using Kelu::Common::AssetManagement::AssetProvider;

namespace {

// A wobble lasts 0.75 seconds, four swings of 0.15 and another 0.15 to settle, so one started at
// Done is over before NextStepDelay has passed.
constexpr float ShakeTime = 0.15f;
constexpr float ShakeRotate = 2;
constexpr int ShakeLoops = 4;
constexpr float NextStepDelay = 1;

using ItemList = std::vector<std::shared_ptr<const ItemData>>;

bool Contains(const ItemList& list, const std::string& id) {
    return std::any_of(list.begin(), list.end(), [&](const auto& item) { return item && item->Id == id; });
}

// Every item gets its own uniform random key and the list is sorted by the keys.
ItemList RandomOrder(ItemList list) {
    std::vector<std::pair<float, std::shared_ptr<const ItemData>>> keyed;
    keyed.reserve(list.size());
    for (auto& item : list)
        keyed.emplace_back(engine::Random::Value(), std::move(item));
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    ItemList ordered;
    for (auto& [key, item] : keyed)
        ordered.push_back(std::move(item));
    return ordered;
}

// Appends items of `pool` that `take` accepts, in random order, until `list` holds `count`.
template <typename Take> void FillUpTo(ItemList& list, size_t count, const ItemList& pool, Take take) {
    if (list.size() >= count) return;
    // The filter runs over the whole pool before anything is appended, so a filter that looks into
    // the list sees it unchanged.
    ItemList extra;
    for (const auto& item : pool)
        if (take(*item)) extra.push_back(item);
    for (auto& item : RandomOrder(std::move(extra))) {
        if (list.size() >= count) break;
        list.push_back(std::move(item));
    }
}

bool IsThemed(const ItemData& item, int theme) {
    // Tags are compared whole, so theme 1 matches the tag 1 but not 10.
    const std::string tag = std::to_string(theme);
    return std::find(item.WorkTags.begin(), item.WorkTags.end(), tag) != item.WorkTags.end();
}

void Pop(engine::GameObject* go) {
    go->SetActive(true);
    if (auto* scale = go->GetComponent<game::AnimationScale>()) scale->Show();
}

} // namespace

// The list gives the order of the steps and its length their number: theme 0 takes five and ends
// with the jacket, theme 8 takes three. An unknown theme gets an empty list, which callers must
// check before indexing. The lists are static, so the returned reference stays valid.
const std::vector<ItemCategory>& ItemPvpLoader::ThemeCategories(int theme) {
    using C = ItemCategory;
    static const std::map<int, std::vector<ItemCategory>> themes = {
        {0, {C::Hair, C::Shirt, C::Pants, C::Shoes, C::Jacket}},
        {1, {C::Hair, C::Shirt, C::Pants, C::Shoes}},
        {2, {C::Hair, C::Shirt, C::Pants, C::Shoes}},
        {3, {C::Hair, C::Shirt, C::Pants, C::Shoes}},
        {4, {C::Hair, C::Shirt, C::Pants, C::Shoes}},
        {5, {C::Hair, C::JumpSuit, C::Socks, C::Shoes}},
        {6, {C::Hair, C::JumpSuit, C::Socks, C::Shoes}},
        {7, {C::Hair, C::JumpSuit, C::Socks, C::Shoes}},
        {8, {C::Hair, C::JumpSuit, C::Shoes}},
        {9, {C::Hair, C::Shirt, C::Pants, C::Shoes}},
    };
    static const std::vector<ItemCategory> none;
    auto it = themes.find(theme);
    return it == themes.end() ? none : it->second;
}

void ItemPvpLoader::OnEnable() {
    using Click = engine::Delegate<void()>;
    if (changeItem) {
        // OnDisable leaves the button listeners in place, so without clearing them a second enable
        // would make one tap count twice. This also drops listeners added elsewhere.
        changeItem->OnClick().RemoveAllListeners();
        changeItem->OnClick().AddListener(Click::Bind<&ItemPvpLoader::ChangeItem>(this));
    }
    if (done) {
        done->OnClick().RemoveAllListeners();
        done->OnClick().AddListener(Click::Bind<&ItemPvpLoader::OnDoneClick>(this));
    }
    EventManager::RegisterEvent<engine::Ref<engine::Transform>>(
        GameEvents::ShowItemSelectOutLineWork,
        EventManager::Callback<engine::Ref<engine::Transform>>::Bind<&ItemPvpLoader::SelectItem>(this));
}

void ItemPvpLoader::OnDisable() {
    if (outLine) outLine->GetGameObject()->SetActive(false);
    EventManager::UnRegisterEvent<engine::Ref<engine::Transform>>(
        GameEvents::ShowItemSelectOutLineWork,
        EventManager::Callback<engine::Ref<engine::Transform>>::Bind<&ItemPvpLoader::SelectItem>(this));
}

// Call this while the object is active in the hierarchy, or the first offer is not loaded. Raising
// duelNumber makes loads, delays and ad rewards from an earlier duel fail IsCurrent. shownItems is
// not reset, so the history carries over between duels.
void ItemPvpLoader::Init(int theme) {
    ++duelNumber;
    finished = false;
    currentStep = 0;
    currentTheme = theme;
    const auto& categories = ThemeCategories(theme);
    step = categories.empty() ? 3 : static_cast<int>(categories.size());
    if (done) done->GetGameObject()->SetActive(false);
    if (changeItem) changeItem->GetGameObject()->SetActive(false);
    LoadItemWork(false);
}

bool ItemPvpLoader::IsCurrent(int duel, int forStep) const {
    return !finished && duel == duelNumber && forStep == currentStep;
}

void ItemPvpLoader::LoadItemWork(bool isChange) {
    if (ThemeCategories(currentTheme).empty()) return;
    if (!GetGameObject()->ActiveInHierarchy()) return;
    // A newer request replaces a load that is still waiting.
    StopRoutine(loading);
    loading = StartRoutine(BuildOffer(isChange, duelNumber, currentStep));
}

bool ItemPvpLoader::IsValid(const ItemData& item, ItemCategory category) {
    // Ids ending in -0 are left out: hair-0 is, hair-10 is not. The length test comes first
    // because size() - 2 would wrap around for a shorter id.
    if (item.Id.size() >= 2 && item.Id.compare(item.Id.size() - 2, 2, "-0") == 0) return false;
    if (item.Category != category) return false;
    switch (item.UnlockType) {
    case UnlockType::Default:
        return true;
    case UnlockType::Story:
    case UnlockType::Work:
    case UnlockType::Special:
        return ItemStateManager::Instance()->IsUnlocked(item.Id);
    case UnlockType::Included:
        return false;
    }
    return false;
}

// Narrows the category's valid items to those tagged for the theme and then to those not yet
// shown. A stage with fewer items than buttons is topped up from the wider pool, so a small
// catalogue repeats items before it leaves a button empty. The one wait is for the catalogue; the
// rest runs in one go.
engine::Routine ItemPvpLoader::BuildOffer(bool isChange, int duel, int forStep) {
    if (outLine) outLine->GetGameObject()->SetActive(false);
    const auto& categories = ThemeCategories(currentTheme);
    const ItemCategory category = categories[static_cast<size_t>(currentStep) % categories.size()];

    auto load = AssetProvider::LoadItemByCategoryAsync(ItemCategoryName(category));
    auto catalogue = co_await std::move(load);
    // The duel or step may have moved on during the wait, and an old result must not replace the
    // newer offer.
    if (!IsCurrent(duel, forStep)) co_return;
    ItemList valid;
    if (catalogue)
        for (const auto& item : catalogue->GetItemsByCategory())
            if (item && IsValid(*item, category)) valid.push_back(item);
    if (valid.empty()) {
        engine::Debug::LogWarning(engine::Debug::Format("[LoadItemWork] No valid items found for {0}.",
                                                        ItemCategoryName(category)));
        co_return;
    }
    lastCategory = category;
    const size_t k = items.size();

    ItemList themed;
    for (const auto& item : valid)
        if (IsThemed(*item, currentTheme)) themed.push_back(item);
    FillUpTo(themed, k, valid, [&](const ItemData& item) { return !Contains(themed, item.Id); });
    // A change drops what was just on the buttons. If that empties the list, HandleShownItems
    // looks among the unseen valid items instead.
    if (isChange && !lastShownItems.empty())
        std::erase_if(themed, [&](const auto& item) { return Contains(lastShownItems, item->Id); });

    ItemList candidates = HandleShownItems(category, themed, valid);
    const std::set<std::string>& shown = shownItems[category];
    FillUpTo(candidates, k, valid,
             [&](const ItemData& item) { return !Contains(candidates, item.Id) && !shown.count(item.Id); });
    // Here repeats are allowed. With three buttons and four valid items, three of them already
    // shown, the one new item is joined by two old ones.
    FillUpTo(candidates, k, valid, [&](const ItemData& item) { return !Contains(candidates, item.Id); });

    const auto isFree = [](const auto& item) { return item && item->Price.priceType == PriceType::Free; };
    // When no candidate is Free, the first valid Free item is appended, or takes a random place if
    // the list already holds k or more.
    if (std::none_of(candidates.begin(), candidates.end(), isFree)) {
        auto firstFree = std::find_if(valid.begin(), valid.end(), isFree);
        if (firstFree != valid.end() && !Contains(candidates, (*firstFree)->Id)) {
            if (candidates.size() < k)
                candidates.push_back(*firstFree);
            else if (!candidates.empty())
                candidates[static_cast<size_t>(
                    engine::Random::Range(0, static_cast<int>(candidates.size())))] = *firstFree;
        }
    }

    // The fills append at the end, so without another shuffle the new items would gather on the
    // first buttons.
    ItemList offer = RandomOrder(std::move(candidates));
    if (offer.size() > k) offer.resize(k);
    for (const auto& item : offer)
        shownItems[category].insert(item->Id);
    lastShownItems = offer;
    // The opponent's item comes from the offer the player sees and can be the same one the player
    // picks.
    botItemData = offer.empty()
                      ? nullptr
                      : offer[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(offer.size())))];

    ShowOffer();
    engine::Debug::Log(engine::Debug::Format(
        "[LoadItemWork] Theme {0}, Category {1}, Count {2}, BotItem: {3}", currentTheme,
        ItemCategoryName(category), offer.size(), botItemData ? botItemData->Id : std::string("None")));
}

// Buttons and items are matched by index, so two items on three buttons leave the third hidden.
void ItemPvpLoader::ShowOffer() {
    for (size_t i = 0; i < items.size(); ++i) {
        if (!items[i]) continue;
        engine::GameObject* button = items[i]->GetGameObject();
        if (i < lastShownItems.size()) {
            const auto& item = lastShownItems[i];
            Pop(button);
            items[i]->Init(*item, std::make_shared<ItemStateData>(item->Id));
        } else {
            button->SetActive(false);
        }
    }
    if (changeItem) Pop(changeItem->GetGameObject());
}

// Tries the given items not yet shown, then any unseen item of the category. Once all have been
// shown it clears the history and returns the given list, which may be empty after a change, so
// the caller still has to fill up the result.
ItemList ItemPvpLoader::HandleShownItems(ItemCategory category, const ItemList& itemList,
                                         const ItemList& allItemsForCategory) {
    std::set<std::string>& shown = shownItems[category];
    ItemList fresh;
    for (const auto& item : itemList)
        if (!shown.count(item->Id)) fresh.push_back(item);
    if (!fresh.empty()) return RandomOrder(std::move(fresh));
    if (shown.size() < allItemsForCategory.size()) {
        ItemList unseen;
        for (const auto& item : allItemsForCategory)
            if (!shown.count(item->Id)) unseen.push_back(item);
        return RandomOrder(std::move(unseen));
    }
    engine::Debug::Log(engine::Debug::Format(
        "[HandleShownItems] All items shown -> clearing shownItems for {0}", ItemCategoryName(category)));
    shown.clear();
    return RandomOrder(itemList);
}

void ItemPvpLoader::Wobble(const engine::Ref<engine::Transform>& doll) {
    if (doll) game::TweenCustom::Shake(doll.get(), ShakeTime, ShakeRotate, ShakeLoops);
}

void ItemPvpLoader::SelectItem(const engine::Ref<engine::Transform>& tran) {
    if (outLine && tran) {
        outLine->GetGameObject()->SetActive(true);
        outLine->SetParent(tran.get(), false);
        outLine->SetLocalPosition({0, 0, 0});
    }
    // Done first appears here, so a step cannot be closed by a tap before something is picked.
    if (done) done->GetGameObject()->SetActive(true);
    Wobble(character);
}

void ItemPvpLoader::HideOfferButtons() {
    for (const auto& item : items)
        if (item) item->GetGameObject()->SetActive(false);
}

void ItemPvpLoader::OnDoneClick() {
    if (finished) return;
    // The opponent's doll listens for this event. It has to go out before the next offer replaces
    // botItemData.
    if (botItemData) EventManager::TriggerEvent<ItemData>(GameEvents::OnChangeItemUser, *botItemData);
    EventManager::TriggerEvent(GameEvents::EmojiShow);
    Wobble(character);
    Wobble(user);
    // From here on IsCurrent rejects a load or an ad reward that was started in the step just
    // closed.
    ++currentStep;
    if (done) done->GetGameObject()->SetActive(false);
    if (outLine) outLine->GetGameObject()->SetActive(false);
    if (changeItem) changeItem->GetGameObject()->SetActive(false);
    HideOfferButtons();
    if (currentStep < step) {
        // These copies are compared after the delay, so a duel started in the meantime does not
        // get a stray load.
        const int duel = duelNumber;
        const int forStep = currentStep;
        engine::Tweens::DelayedCall(NextStepDelay, [this, duel, forStep] {
            if (!IsCurrent(duel, forStep)) return;
            EventManager::TriggerEvent(GameEvents::EmojiHide);
            LoadItemWork(false);
        }).SetLink(this);
    } else {
        // Set before the event, so handlers and late callbacks already find the battle closed.
        finished = true;
        EventManager::TriggerEvent(GameEvents::EndDressUpBattle);
    }
}

void ItemPvpLoader::ChangeItem() {
    const int duel = duelNumber;
    const int forStep = currentStep;
    // The ad may outlast this object, so the callback holds a Ref and loads a new offer just if
    // the same step is still open.
    engine::Ref<ItemPvpLoader> self(this);
    platform::AdsController::Instance()->ShowRewardAds("change_item_work", nullptr, [self, duel, forStep] {
        if (ItemPvpLoader* loader = self.get(); loader && loader->IsCurrent(duel, forStep))
            loader->LoadItemWork(true);
    });
}
