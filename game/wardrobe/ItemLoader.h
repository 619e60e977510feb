#pragma once
// The wardrobe panel: binds the category tabs, lists the chosen category's items as pooled buttons
// in the grid, sizes the grid and the strip, and draws the outline under the item last put on.
#include "engine/async/Routine.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/render/Sprite.h"
#include "game/core/items/ItemCategory.h"
#include "game/items/ItemBase.h"
#include "game/wardrobe/CategoryBtn.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class GridLayoutGroup;
class RectTransform;
class ScrollRect;
class Transform;
} // namespace engine

class ItemLoader : public engine::Behaviour {
public:
    void SelectItem(const engine::Ref<engine::Transform>& tran);
    void OnBackGrCategory(const bool& isActive);
    void ResetCategory();
    void OnCategorySelected(CategoryBtn* btn);
    void OnCategorySelectedHandle(CategoryBtn* btn);
    void UpdateCategoryButtonVisual(int selectedIndex);
    void UpdateCategoryContentWidth();
    void UpdateItemContentHeight(int itemCount);

    std::string TypeName() const override { return "ItemLoader"; }

    // Set by the scene.
    engine::Ref<engine::RectTransform> itemRectTransform;
    engine::Ref<engine::RectTransform> categoryRectTransform;
    engine::Ref<engine::GridLayoutGroup> gridLayoutGroup;
    // Tab 0 is the default tab and tab 6 the background tab.
    std::vector<engine::Ref<CategoryBtn>> categoryBtns;
    // Unselected, selected.
    std::array<std::shared_ptr<engine::Sprite>, 2> btnSps{};
    engine::Ref<engine::Transform> outLine;

    std::vector<engine::Ref<ItemBase>> activeItems;
    ItemCategory currentCategory = ItemCategory::Skin;
    int32_t currentSelected = -1;
    bool _isInitialized = false;
    int32_t changeCategoryCount = 0;
    engine::Ref<engine::ScrollRect> itemScrollRect;
    engine::Ref<engine::ScrollRect> categoryScrollRect;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Routine LoadItemsForCategory(ItemCategory category);

    // Counts the item loads begun, so that one overtaken by a later selection adds nothing.
    int itemLoads = 0;
};
