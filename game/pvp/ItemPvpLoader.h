#pragma once
// The duel's dress-up steps: one item category a step, by the theme's list. Each step offers a few
// items of the category on the offer buttons, themed and not yet offered ones first, with one free
// item among them where the catalogue has one; the player picks (paying first for a priced item), may
// re-roll the offer for a rewarded ad, and confirms with Done, upon which the opponent's doll puts on
// the item drawn for it from the same offer. After the theme's last category the result follows.
#include "engine/async/Routine.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "game/core/items/ItemCategory.h"
#include "game/core/items/ItemData.h"
#include "game/items/ItemBase.h"

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

class ItemPvpLoader : public engine::Behaviour {
public:
    std::string TypeName() const override { return "ItemPvpLoader"; }

    // Set by the scene.
    engine::Ref<engine::Transform> outLine;
    engine::Ref<engine::Transform> character;
    engine::Ref<engine::Transform> user;
    std::vector<engine::Ref<ItemBase>> items;
    engine::Ref<engine::Button> done;
    engine::Ref<engine::Button> changeItem;

    // Starts the steps of a duel on a theme (0 to 9).
    void Init(int theme);
    // Builds and shows the current step's offer; isChange leaves the last offer's themed items out.
    void LoadItemWork(bool isChange);
    void ChangeItem();
    void SelectItem(const engine::Ref<engine::Transform>& tran);
    void OnDoneClick();

    int CurrentTheme() const { return currentTheme; }
    int Step() const { return step; }
    int CurrentStep() const { return currentStep; }
    const std::shared_ptr<const ItemData>& BotItemData() const { return botItemData; }
    const std::vector<std::shared_ptr<const ItemData>>& LastShownItems() const { return lastShownItems; }
    const std::set<std::string>& ShownItems(ItemCategory category) { return shownItems[category]; }
    // The categories of a theme, step by step; empty for a theme that has none.
    static const std::vector<ItemCategory>& ThemeCategories(int theme);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    using ItemList = std::vector<std::shared_ptr<const ItemData>>;

    engine::Routine BuildOffer(bool isChange, int duel, int forStep);
    ItemList HandleShownItems(ItemCategory category, const ItemList& itemList,
                              const ItemList& allItemsForCategory);
    static bool IsValid(const ItemData& item, ItemCategory category);
    void ShowOffer();
    void HideOfferButtons();
    void Wobble(const engine::Ref<engine::Transform>& doll);
    // Whether the step a continuation was made for is still the one being played.
    bool IsCurrent(int duel, int forStep) const;

    int currentTheme = 0;
    int step = 0;
    int currentStep = 0;
    // Counts duels, so that work asked for in one duel never lands in the next.
    int duelNumber = 0;
    bool finished = true;
    std::shared_ptr<const ItemData> botItemData;
    ItemCategory lastCategory = ItemCategory::Hair;
    std::map<ItemCategory, std::set<std::string>> shownItems;
    ItemList lastShownItems;
    engine::RoutineHandle loading;
};
