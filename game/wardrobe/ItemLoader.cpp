/*
 * Turns a wardrobe tab choice into a filled grid. A tap is counted, may pass through an
 * interstitial ad, then restyles the strip and starts a coroutine that swaps the pooled item
 * buttons. The chosen category must be stored before the tabs are restyled, because the restyling
 * compares each tab with it. Items arrive after an asynchronous load, so a running load number
 * decides whether a resumed load may still fill the grid. Global events for the outline, the
 * background tab and the reset are heard only between OnEnable and OnDisable.
 */
#include "game/wardrobe/ItemLoader.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "game/core/data/DataManager.h"
#include "game/core/events/EventManager.h"
#include "game/core/items/ItemDataBase.h"
#include "game/core/items/ItemStateManager.h"
#include "game/core/wrappers/AssetProvider.h"
#include "game/wardrobe/ObjectPoolManager.h"
#include "platform/ads/AdsController.h"
#include "platform/analytics/RemoteConfigManager.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string_view>

namespace {

using Self = ItemLoader;
using Kelu::Common::AssetManagement::AssetProvider;

constexpr size_t BackgroundTab = 6;
constexpr float SelectedTabWidth = 200, TabWidth = 170;
constexpr float SelectedTabHeight = 160, TabHeight = 130;
constexpr float TabTweenSeconds = 0.25f;
// Waits for the tab tweens, so the strip is measured at the tabs' final sizes.
constexpr float StripResizeDelay = 0.3f;

int CurrentChapter() {
    return Kelu::BinaryData::DataManager::Instance().LocalData().UserData().CurrentChapter;
}

// Categories worn on the head or neck ask for the face view; the others get the body view.
bool ShowsFace(ItemCategory category) {
    return category == ItemCategory::MakeUp || category == ItemCategory::Glasses ||
           category == ItemCategory::HairClip || category == ItemCategory::Necklace ||
           category == ItemCategory::Earrings;
}

// A make-up item in any other slot is left out of the list by IsListed.
bool IsFaceMakeUp(EquipSlot slot) {
    return slot == EquipSlot::Lens || slot == EquipSlot::Mouth || slot == EquipSlot::FacePaint ||
           slot == EquipSlot::EyeShadow;
}

// Relies on Default being the lowest and Included the highest value, so a new unlock type must be
// numbered between them or its items vanish from the grid.
bool IsDefinedUnlockType(UnlockType type) {
    const auto value = static_cast<int32_t>(type);
    return value >= static_cast<int32_t>(UnlockType::Default) &&
           value <= static_cast<int32_t>(UnlockType::Included);
}

// Text that is not a whole number reads as 0, as the catalogue authors expect of a bad tag.
int ParseOrZero(std::string_view text) {
    int value = 0;
    // The end check rejects trailing text: "12" gives 12, but "12a" stops at the "a" and gives 0.
    // Empty or overflowing text sets an error and also gives 0.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc{} && end == text.data() + text.size() ? value : 0;
}

// The fields are views into the given text, which must outlive them. There is always at least one
// field: empty text gives one empty field, and "a__b" gives three with an empty middle one.
std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> fields;
    size_t start = 0;
    for (size_t at = text.find(separator); at != std::string_view::npos; at = text.find(separator, start)) {
        fields.push_back(text.substr(start, at - start));
        start = at + 1;
    }
    fields.push_back(text.substr(start));
    return fields;
}

// What the order depends on besides the id, worked out once per item so that the comparisons parse
// no tags.
struct SortKey {
    bool isDefault = false;
    bool forThisChapter = false;
    int bestPoints = 0;
};

SortKey KeyOf(const ItemData& item, int chapter) {
    SortKey key;
    // An id ending in "-0" marks a default item: "hat-0" matches, "hat-10" does not. The size test
    // comes first because a shorter id would make the start position wrap round.
    key.isDefault = item.Id.size() >= 2 && item.Id.compare(item.Id.size() - 2, 2, "-0") == 0;
    for (const auto& tag : item.StoryTags) {
        const auto fields = Split(tag, '_');
        // A tag needs three fields: the second is the chapter and the third the points. In chapter
        // 3, "story_3_20" gives 20 points, while "story_4_50" is passed over.
        if (fields.size() < 3) continue;
        if (ParseOrZero(fields[1]) != chapter) continue;
        key.forThisChapter = true;
        // Several tags for the same chapter keep the highest points, and negative points count as
        // 0.
        key.bestPoints = std::max(key.bestPoints, ParseOrZero(fields[2]));
    }
    return key;
}

bool IsListed(const ItemData& item, ItemCategory category) {
    if (item.Category != category || !IsDefinedUnlockType(item.UnlockType)) return false;
    const bool alwaysOwned =
        item.UnlockType == UnlockType::Default || item.UnlockType == UnlockType::Included;
    // Default and Included items are listed without asking for their unlock state; other types
    // need it.
    if (!alwaysOwned && !ItemStateManager::Instance()->IsUnlocked(item.Id)) return false;
    return category != ItemCategory::MakeUp || IsFaceMakeUp(item.EquipSlot);
}

ItemList ListedInOrder(const ItemList& items, ItemCategory category) {
    const int chapter = CurrentChapter();
    std::vector<std::pair<SortKey, std::shared_ptr<const ItemData>>> keyed;
    for (const auto& item : items)
        if (item && IsListed(*item, category)) keyed.emplace_back(KeyOf(*item, chapter), item);
    // Defaults come first, then items tagged for this chapter by falling points, then the rest by
    // id. Items with 5 and 20 points therefore stand as 20, 5. Ids compare as text, so "a-10"
    // precedes "a-2".
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) {
        if (a.first.isDefault != b.first.isDefault) return a.first.isDefault;
        if (a.first.forThisChapter != b.first.forThisChapter) return a.first.forThisChapter;
        if (a.first.bestPoints != b.first.bestPoints) return a.first.bestPoints > b.first.bestPoints;
        return a.second->Id < b.second->Id;
    });
    ItemList ordered;
    for (auto& [key, item] : keyed)
        ordered.push_back(std::move(item));
    return ordered;
}

} // namespace

// The events are registered on every enable, to match OnDisable; the tab setup below them is done
// once.
void ItemLoader::OnEnable() {
    EventManager::RegisterEvent<engine::Ref<engine::Transform>>(
        GameEvents::ShowItemSelectOutLine,
        EventManager::Callback<engine::Ref<engine::Transform>>::Bind<&Self::SelectItem>(this));
    EventManager::RegisterEvent<bool>(GameEvents::ShowBackGrCategory,
                                      EventManager::Callback<bool>::Bind<&Self::OnBackGrCategory>(this));
    EventManager::RegisterEvent(GameEvents::ResetCategory,
                                EventManager::Action::Bind<&Self::ResetCategory>(this));
    // A later enable keeps the tab listeners and the chosen category, as OnDisable touches
    // neither.
    if (_isInitialized) return;

    for (const auto& tab : categoryBtns) {
        if (!tab || !tab->Button) continue;
        // The listener holds its own reference and tests it at the tap, so a tab destroyed
        // meanwhile is ignored.
        engine::Ref<CategoryBtn> bound = tab;
        tab->Button->OnClick().RemoveAllListeners();
        tab->Button->OnClick().AddListener(engine::UiEvent<>::Callback::Bound(this, [this, bound] {
            // Counted before the selection, so the second tap is the first that can bring an ad.
            ++changeCategoryCount;
            if (bound) OnCategorySelected(bound.get());
        }));
    }
    // Not a tap, so the count stays 0 and the first category opens without an ad.
    if (!categoryBtns.empty() && categoryBtns[0]) OnCategorySelected(categoryBtns[0].get());
    EventManager::TriggerEvent(GameEvents::ShowDefaultCharPosInLobby);
    _isInitialized = true;
}

void ItemLoader::OnDisable() {
    // Each registration is removed with the same event, method and object it was made with; a
    // handler added in OnEnable needs its counterpart here.
    EventManager::UnRegisterEvent<engine::Ref<engine::Transform>>(
        GameEvents::ShowItemSelectOutLine,
        EventManager::Callback<engine::Ref<engine::Transform>>::Bind<&Self::SelectItem>(this));
    EventManager::UnRegisterEvent<bool>(GameEvents::ShowBackGrCategory,
                                        EventManager::Callback<bool>::Bind<&Self::OnBackGrCategory>(this));
    EventManager::UnRegisterEvent(GameEvents::ResetCategory,
                                  EventManager::Action::Bind<&Self::ResetCategory>(this));
}

void ItemLoader::SelectItem(const engine::Ref<engine::Transform>& tran) {
    if (!outLine) return;
    outLine->GetGameObject()->SetActive(true);
    outLine->SetParent(tran.get(), true);
    // Cleared after the change of parent, since the local position is measured from the new one.
    outLine->SetLocalPosition({0, 0, 0});
}

void ItemLoader::OnBackGrCategory(const bool& isActive) {
    // The size test lets a strip with fewer than seven tabs ignore the event.
    if (categoryBtns.size() > BackgroundTab && categoryBtns[BackgroundTab])
        categoryBtns[BackgroundTab]->GetGameObject()->SetActive(isActive);
}

void ItemLoader::ResetCategory() {
    if (!categoryBtns.empty() && categoryBtns[0]) OnCategorySelected(categoryBtns[0].get());
    // Starts the tap count afresh, so the next tap opens its category without an ad.
    changeCategoryCount = 0;
    if (itemScrollRect) itemScrollRect->SetNormalizedPosition({0, 1});
    if (categoryScrollRect) categoryScrollRect->SetNormalizedPosition({0, 1});
}

void ItemLoader::OnCategorySelected(CategoryBtn* btn) {
    // Two conditions must hold for an ad: the chapter has reached the remote threshold and at
    // least two taps were counted. With a threshold of 3, chapter 2 goes straight on whatever the
    // count.
    if (CurrentChapter() < platform::RemoteConfigManager::showInterByChapter || changeCategoryCount < 2) {
        OnCategorySelectedHandle(btn);
        return;
    }
    engine::Ref<CategoryBtn> tab(btn);
    // The selection waits in the callback, which also runs when no ad is shown, so the tap is not
    // lost. The tab is held by reference because it may be destroyed before then.
    platform::AdsController::Instance()->ShowInterAds(
        "change_category", platform::AdsController::Callback::Bound(this, [this, tab] {
            if (tab) OnCategorySelectedHandle(tab.get());
        }));
}

void ItemLoader::OnCategorySelectedHandle(CategoryBtn* btn) {
    // Hidden first, because the item it is attached to is about to go back to the pool.
    if (outLine) outLine->GetGameObject()->SetActive(false);
    // Must precede the visual update, which picks the selected tab by currentCategory rather than
    // by the id passed in.
    currentCategory = btn->Category;
    UpdateCategoryButtonVisual(btn->Id);
    StartRoutine(LoadItemsForCategory(currentCategory));
    EventManager::TriggerEvent(ShowsFace(currentCategory) ? GameEvents::ShowFace : GameEvents::ShowBody);
}

void ItemLoader::UpdateCategoryButtonVisual(int selectedIndex) {
    // Choosing the same tab again restarts no tweens, though the caller still reloads its items.
    // The initial -1 lets the first selection through.
    if (selectedIndex == currentSelected) return;
    currentSelected = selectedIndex;
    for (const auto& tab : categoryBtns) {
        if (!tab) continue;
        engine::GameObject* go = tab->GetGameObject();
        const bool selected = tab->Category == currentCategory;
        if (auto* image = go->GetComponent<engine::Image>()) image->SetSprite(btnSps[selected ? 1 : 0]);
        engine::LayoutElement* layout = go->GetOrAddComponent<engine::LayoutElement>();
        // Stops tweens from an earlier selection, found by the target set below; otherwise two of
        // them would drive the same size. The new ones start from the current size, so an
        // interrupted change goes on without a jump.
        engine::Tweens::Kill(layout);
        engine::Ref<engine::LayoutElement> element(layout);
        engine::Tweens::Virtual<float>(layout->PreferredWidth(), selected ? SelectedTabWidth : TabWidth,
                                       TabTweenSeconds,
                                       [element](float w) {
                                           if (element) element->SetPreferredWidth(w);
                                       })
            .SetEase(engine::Ease::OutSine)
            .SetTarget(layout)
            .SetLink(layout);
        engine::Tweens::Virtual<float>(layout->PreferredHeight(), selected ? SelectedTabHeight : TabHeight,
                                       TabTweenSeconds,
                                       [element](float h) {
                                           if (element) element->SetPreferredHeight(h);
                                       })
            .SetEase(engine::Ease::OutSine)
            .SetTarget(layout)
            .SetLink(layout);
    }
    // The call may outlive the loader, hence the checked reference and the link. Quick changes
    // each schedule a measurement, and the last one gives the settled width.
    engine::Tweens::DelayedCall(StripResizeDelay, [self = engine::Ref<ItemLoader>(this)] {
        if (self) self->UpdateCategoryContentWidth();
    }).SetLink(this);
}

void ItemLoader::UpdateCategoryContentWidth() {
    engine::RectTransform* strip = categoryRectTransform.get();
    if (!strip) return;
    auto* group = strip->GetGameObject()->GetComponent<engine::HorizontalLayoutGroup>();
    if (!group) return;
    // The width is the padding, the tabs and the gaps between them. Seven tabs with one selected
    // take 200 + 6 * 170 = 1220; with padding 40 and spacing 10 the strip becomes 1320.
    float width = static_cast<float>(group->Padding().Horizontal());
    int tabs = 0;
    for (const auto& tab : categoryBtns) {
        if (!tab) continue;
        const auto* layout = tab->GetGameObject()->GetComponent<engine::LayoutElement>();
        // A tab that has not been given a layout element yet is measured by its actual rectangle.
        width += layout ? layout->PreferredWidth()
                        : static_cast<engine::RectTransform*>(tab->GetTransform())->Rect().width;
        ++tabs;
    }
    if (tabs > 1) width += group->Spacing() * static_cast<float>(tabs - 1);
    strip->SetSizeDelta({width, strip->SizeDelta().y});
    engine::LayoutRebuilder::ForceRebuildLayoutImmediate(strip);
}

void ItemLoader::UpdateItemContentHeight(int itemCount) {
    engine::RectTransform* content = itemRectTransform.get();
    engine::GridLayoutGroup* grid = gridLayoutGroup.get();
    if (!content || !grid) return;
    const engine::Vector2 cell = grid->CellSize();
    const engine::Vector2 spacing = grid->Spacing();
    // A row of n cells has n - 1 gaps, so one gap is added to the width to make the division come
    // out. Width 620, cell 200 and spacing 10 give 630 / 210 = 3 columns.
    int columns = static_cast<int>(std::floor((content->Rect().width + spacing.x) / (cell.x + spacing.x)));
    // Content narrower than a cell would give 0, which the next line divides by.
    if (columns < 2) columns = 1;
    // Rounds up: 7 items in 3 columns give 9 / 3 = 3 rows, and no items give 0.
    const int rows = (itemCount + columns - 1) / columns;
    // An empty grid has no gap between rows to take away.
    const float height = static_cast<float>(grid->Padding().Vertical()) + static_cast<float>(rows) * cell.y +
                         static_cast<float>(std::max(rows - 1, 0)) * spacing.y;
    content->SetSizeDelta({content->SizeDelta().x, height});
    engine::LayoutRebuilder::ForceRebuildLayoutImmediate(content);
}

engine::Routine ItemLoader::LoadItemsForCategory(ItemCategory category) {
    // Taken before the first wait, so each load knows its own number when it resumes.
    const int load = ++itemLoads;
    // The old buttons go back before the load begins, so the grid is empty while it runs and the
    // pool can hand them out again.
    for (const auto& item : activeItems)
        if (item) ObjectPoolManager::Instance()->RemoveItemBase(item.get());
    activeItems.clear();

    auto loading = AssetProvider::LoadItemByCategoryAsync(ItemCategoryName(category));
    auto catalogue = co_await std::move(loading);
    // A later selection has emptied the grid for its own category meanwhile.
    if (load != itemLoads) co_return;
    if (!catalogue || catalogue->GetItemsByCategory().empty()) co_return;

    // Nothing below suspends, so the load number needs no second check and no other load can mix
    // its buttons in.
    for (const auto& item : ListedInOrder(catalogue->GetItemsByCategory(), category)) {
        auto record = ItemStateManager::Instance()->GetItemStateData(item->Id);
        ItemBase* button = ObjectPoolManager::Instance()->SpawnItemBase();
        button->GetTransform()->SetParent(itemRectTransform.get(), false);
        // A pooled button may have shown another item before, so each one taken is initialised
        // again.
        button->Init(*item, record);
        activeItems.emplace_back(button);
    }
    // Pooled buttons can come in any order; the explicit index makes their order under the grid
    // match the sorted list.
    for (size_t i = 0; i < activeItems.size(); ++i)
        if (activeItems[i]) activeItems[i]->GetTransform()->SetSiblingIndex(static_cast<int>(i));
    UpdateItemContentHeight(static_cast<int>(activeItems.size()));
}
