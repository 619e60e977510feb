/*
 * Opens a wardrobe panel built in code and checks what a player would find there: which items a
 * tab lists and in what order, how the grid and the tab strip are sized, and which events and ad
 * requests a selection causes. The fixture wires the panel while it is inactive; a test then adds
 * catalogue items, calls Open, which makes the first selection, and presses tabs through their
 * buttons. Catalogues load over some frames, so listings are read after frames have been played.
 * Item buttons come from a pool and go back to it, so one button can serve several listings.
 */
#include "game/wardrobe/ItemLoader.h"
#include "engine/assets/AssetLoader.h"
#include "engine/core/Template.h"
#include "engine/platform/Application.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/UiFixture.h"
#include "game/core/data/DataManager.h"
#include "game/core/data/PlayerStateContent.h"
#include "game/core/events/EventManager.h"
#include "game/core/items/ItemDataBase.h"
#include "game/core/items/ItemStateManager.h"
#include "game/core/items/PlaceholderSprite.h"
#include "game/support/EmptyGamePlay.h"
#include "game/support/RaisedEvents.h"
#include "game/support/TestCatalogues.h"
#include "game/wardrobe/ObjectPoolManager.h"
#include "platform/PlatformContent.h"
#include "platform/ads/FakeAdService.h"
#include "platform/analytics/RemoteConfigManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using namespace engine;
using Kelu::BinaryData::DataManager;
using Names = std::vector<std::string>;

// The tests name tabs by their index here, such as 2 for MakeUp, 3 for Hat and 6 for BackGr, so a
// new order means new indexes in the tests. Hair has to stay first, as the opening selection is
// expected on tab 0.
const ItemCategory TabCategories[] = {ItemCategory::Hair,  ItemCategory::Shirt, ItemCategory::MakeUp,
                                      ItemCategory::Hat,   ItemCategory::Shoes, ItemCategory::Bag,
                                      ItemCategory::BackGr};

// The lobby's wardrobe panel: seven tabs in a strip, a grid 500 wide of 150-pixel cells with 10 of
// spacing, and the item button pool; the events it raises are logged.
class ItemLoaderTest : public uitest::UiTest {
protected:
    // Adds no items and leaves the panel closed. A test adds its items before the tab that lists
    // them is loaded, and for the Hair tab that means before Open.
    void SetUp() override {
        UiTest::SetUp();
        // Table tests run several cases in one test, so the ad script and the log start afresh.
        ads = std::make_shared<platform::FakeAdService>();
        raised.clear();
        Application::SetContentPath(dataDir.string());
        game::RegisterPlayerStateContent();
        platform::RegisterPlatformContent();
        // The fake ad service goes in here, so the requests that tab changes make can be counted
        // in ads->interRequests.
        gametest::OpenEmptyGamePlay(ads);
        catalogues.Register();
        // Just these three events reach the log; ShowBackGrCategory and ResetCategory are
        // triggered by the tests themselves and do not show up in raised.
        gametest::LogRaised(
            raised, {GameEvents::ShowFace, GameEvents::ShowBody, GameEvents::ShowDefaultCharPosInLobby});

        Canvas* canvas = OverlayCanvas("Main screen");
        auto* pools = canvas->GetGameObject()->AddComponent<ObjectPoolManager>();
        pools->canvasParent = canvas->GetTransform();
        // The pool builds its buttons from this template. The size matches the grid's cells, and
        // select is set by hand because nothing else here links the item to its Button.
        pools->itemBaseTemplate = std::make_shared<Template>("ItemBase", [](GameObject& go) {
            RectTransform::Ensure(go)->SetSizeDelta({150, 150});
            go.AddComponent<Image>();
            auto* item = go.AddComponent<ItemBase>();
            item->select = go.AddComponent<Button>();
        });

        panelObject = GameObject::CreateUI("Wardrobe", canvas->GetTransform());
        // Inactive while it is being wired, so the first selection waits for Open, when tabs,
        // sprites and grid are all in place.
        panelObject->SetActive(false);
        auto* loader = GameObject::Create("Loader", panelObject->GetTransform());
        panel = loader->AddComponent<ItemLoader>();

        strip = Element("Tabs", panelObject->GetTransform(), {0, 400}, {1000, 160});
        auto* row = strip->GetGameObject()->AddComponent<HorizontalLayoutGroup>();
        // These numbers return in the expected strip width: 20 of padding in all, and 6 gaps of 5
        // between the seven tabs.
        row->SetPadding({10, 10, 0, 0});
        row->SetSpacing(5);
        panel->categoryRectTransform = strip;
        for (size_t i = 0; i < std::size(TabCategories); ++i) {
            Button* button = ButtonAt("Tab " + std::to_string(i), strip, {}, {170, 130});
            auto* tab = button->GetGameObject()->AddComponent<CategoryBtn>();
            tab->Button = button;
            tab->Category = TabCategories[i];
            panel->categoryBtns.emplace_back(tab);
        }
        // Index 0 is the look of a tab at rest, index 1 that of the selected one.
        panel->btnSps = {PlaceholderSprite::Make("tab"), PlaceholderSprite::Make("tab-selected")};

        grid = Element("Grid", panelObject->GetTransform(), {0, -200}, {500, 100});
        gridLayout = grid->GetGameObject()->AddComponent<GridLayoutGroup>();
        gridLayout->SetCellSize({150, 150});
        gridLayout->SetSpacing({10, 10});
        // The 5 above and 5 below are the 10 that the expected grid heights start with, even when
        // there are no items.
        gridLayout->SetPadding({0, 0, 5, 5});
        panel->itemRectTransform = grid;
        panel->gridLayoutGroup = gridLayout;
        panel->outLine = Element("Outline", panelObject->GetTransform());
        // As in the game scene, the loader comes after the strip, so that the tabs are made, and know
        // their ids, before its first selection; the tabs are given only their categories.
        loader->GetTransform()->SetAsLastSibling();
    }


    // Activating the panel selects the Hair tab; the three frames let the catalogue load and the
    // buttons appear. Tab sizes are tweened and need more frames than this before they are read.
    void Open() {
        panelObject->SetActive(true);
        Frames(3);
    }

    // Returns the item inside the catalogue, so a caller can set more on it, as the outline test
    // does with its price. The slot is Hair by default whatever the category, which matters for
    // MakeUp, where the slot decides whether an item is listed.
    ItemData& Add(ItemCategory category, const std::string& id, std::vector<std::string> tags = {},
                  UnlockType unlock = UnlockType::Default, EquipSlot slot = EquipSlot::Hair) {
        ItemData& item = catalogues.Add(category, id);
        item.EquipSlot = slot;
        item.StoryTags = std::move(tags);
        item.UnlockType = unlock;
        return item;
    }

    static void SetChapter(int chapter) {
        DataManager::Instance().LocalData().UserData().CurrentChapter = chapter;
    }
    // Counts records, not unlocked items: listing an item makes a record for it that is still
    // locked.
    static size_t Records() { return DataManager::Instance().LocalData().UnlockedItems().size(); }
    CategoryBtn* Tab(size_t i) const { return panel->categoryBtns[i].get(); }
    // Goes through the button's listeners as a player's press would, so the ad rule and the
    // selection both run.
    void ClickTab(size_t i) {
        Tab(i)->Button->OnClick().Invoke();
        // A catalogue not yet cached takes a few frames.
        Frames(3);
    }
    // What the loader itself holds as listed, in its own order; InGridOrder reads the same from
    // the grid's children.
    Names Listed() const {
        Names ids;
        for (const auto& item : panel->activeItems)
            ids.push_back(item->itemEventData.Id);
        return ids;
    }
    // The buttons as the grid lays them out.
    Names InGridOrder() const {
        Names ids;
        for (int i = 0; i < grid->ChildCount(); ++i) {
            GameObject* child = grid->GetChild(i)->GetGameObject();
            auto* item = child->GetComponent<ItemBase>();
            // Buttons given back to the pool can stay under the grid, only inactive, so they have
            // to be passed over here.
            if (item && child->ActiveSelf()) ids.push_back(item->itemEventData.Id);
        }
        return ids;
    }

    std::shared_ptr<platform::FakeAdService> ads;
    itemtest::TestCatalogues catalogues;
    // The object that is switched on and off to open and close the panel. The loader sits on a
    // child and follows its state.
    GameObject* panelObject = nullptr;
    ItemLoader* panel = nullptr;
    RectTransform* strip = nullptr;
    RectTransform* grid = nullptr;
    GridLayoutGroup* gridLayout = nullptr;
    Names raised;
};

TEST_F(ItemLoaderTest, TheFirstOpeningShowsTheDefaultTabSelectedAndSizesTheStrip) {
    Add(ItemCategory::Hair, "hair-1");
    Open();
    EXPECT_EQ(raised, (Names{"ShowBody", "ShowDefaultCharPosInLobby"}));
    EXPECT_EQ(Listed(), Names{"hair-1"});
    EXPECT_EQ(panel->currentSelected, static_cast<int32_t>(ItemCategory::Hair));
    // The opening selection does not count as a change, so the first click after it is still free
    // of an ad request.
    EXPECT_EQ(panel->changeCategoryCount, 0);
    // Tabs grow and shrink by tweens; 25 frames let these finish before the sizes are read.
    Frames(25);
    for (size_t i = 0; i < std::size(TabCategories); ++i) {
        SCOPED_TRACE(i);
        auto* layout = Tab(i)->GetGameObject()->GetComponent<LayoutElement>();
        ASSERT_NE(layout, nullptr);
        EXPECT_FLOAT_EQ(layout->PreferredWidth(), i == 0 ? 200 : 170);
        EXPECT_FLOAT_EQ(layout->PreferredHeight(), i == 0 ? 160 : 130);
        EXPECT_EQ(Tab(i)->GetGameObject()->GetComponent<Image>()->Sprite(), panel->btnSps[i == 0 ? 1 : 0]);
    }
    // One selected tab and six at rest: 20 + 200 + 1020 + 30 = 1270. The height is that of the
    // selected, tallest tab.
    EXPECT_FLOAT_EQ(strip->SizeDelta().x, 20 + 200 + 6 * 170 + 6 * 5);
    EXPECT_FLOAT_EQ(strip->SizeDelta().y, 160);

    // Opening again binds nothing anew.
    panelObject->SetActive(false);
    raised.clear();
    Open();
    EXPECT_TRUE(raised.empty());
    // A second listener would make one click select twice.
    EXPECT_EQ(Tab(0)->Button->OnClick().ListenerCount(), 1);
}

TEST_F(ItemLoaderTest, ItemsAreFilteredAndOrderedByDefaultThenChapterTagsThenId) {
    SetChapter(1);
    Add(ItemCategory::Hair, "hair-c");
    Add(ItemCategory::Hair, "hair-a", {"cute_1_3"});
    Add(ItemCategory::Hair, "hair-x", {"cute_2_9", "bad_1"});
    Add(ItemCategory::Hair, "hair-b", {"cool_1_2", "cute_1_5"});
    Add(ItemCategory::Hair, "hair-0");
    Add(ItemCategory::Hair, "hair-zero", {"cute_1_x"});
    Add(ItemCategory::Hair, "hair-story", {}, UnlockType::Story);
    Add(ItemCategory::Hair, "hair-owned", {}, UnlockType::Work);
    Add(ItemCategory::Hair, "hair-inc", {}, UnlockType::Included);
    Add(ItemCategory::Hair, "hair-odd", {}, static_cast<UnlockType>(7));
    Add(ItemCategory::Shirt, "shirt-1");
    ItemStateManager::Instance()->Unlock("hair-owned");
    // Taken after the unlock, so the record of hair-owned is already counted and listing 8 items
    // adds 7.
    const size_t records = Records();

    Open();
    // hair-0 leads without any tag. Items tagged for chapter 1 follow, the higher last number
    // first: hair-b, whose tags end in 2 and 5, then hair-a with 3, then hair-zero, whose x is no
    // number. The rest go by id, hair-x among them because its tags are for chapter 2 or too
    // short. hair-story is still locked, hair-odd has an unlock type of 7 and shirt-1 belongs to
    // another category, so none of these is listed.
    const Names expected{"hair-0", "hair-b",   "hair-a",     "hair-zero",
                         "hair-c", "hair-inc", "hair-owned", "hair-x"};
    EXPECT_EQ(Listed(), expected);
    EXPECT_EQ(InGridOrder(), expected);
    // Every listed item without a record got one, locked; the owned one already had its own.
    EXPECT_EQ(Records(), records + expected.size() - 1);
    EXPECT_FALSE(ItemStateManager::Instance()->IsUnlocked("hair-c"));
    EXPECT_FALSE(ItemStateManager::Instance()->IsUnlocked("hair-story"));

    // Listing again adds nothing and reuses the same buttons.
    const auto first = panel->activeItems.front().get();
    ClickTab(0);
    EXPECT_EQ(Listed(), expected);
    EXPECT_EQ(Records(), records + expected.size() - 1);
    // Eight children again: the old buttons went to the pool and came back, and no ninth was made.
    EXPECT_EQ(static_cast<size_t>(grid->ChildCount()), expected.size());
    EXPECT_TRUE(first->GetGameObject()->ActiveSelf());
    // 8 items in 3 columns.
    EXPECT_FLOAT_EQ(grid->SizeDelta().y, 10 + 3 * 150 + 2 * 10);
}

TEST_F(ItemLoaderTest, MakeUpListsOnlyTheFaceSlotsAndFramesTheFace) {
    Add(ItemCategory::MakeUp, "makeup-1", {}, UnlockType::Default, EquipSlot::Lens);
    Add(ItemCategory::MakeUp, "makeup-2", {}, UnlockType::Default, EquipSlot::Mouth);
    Add(ItemCategory::MakeUp, "makeup-3", {}, UnlockType::Default, EquipSlot::FacePaint);
    Add(ItemCategory::MakeUp, "makeup-4", {}, UnlockType::Default, EquipSlot::EyeShadow);
    // In the MakeUp catalogue but with the Hair slot, so it must not be listed.
    Add(ItemCategory::MakeUp, "makeup-5", {}, UnlockType::Default, EquipSlot::Hair);
    Open();
    raised.clear();
    ClickTab(2);
    EXPECT_EQ(Listed(), (Names{"makeup-1", "makeup-2", "makeup-3", "makeup-4"}));
    EXPECT_EQ(raised, Names{"ShowFace"});
    // The Shirt catalogue has no items here, yet selecting it still clears the list and raises
    // ShowBody.
    ClickTab(1);
    EXPECT_TRUE(Listed().empty());
    EXPECT_EQ(raised, (Names{"ShowFace", "ShowBody"}));
}

TEST_F(ItemLoaderTest, TheGridIsAsTallAsItsRowsNeed) {
    struct Case {
        float width;
        int items;
        float height;
    };
    // As many columns count as cells of 150 with gaps of 10 fit: (500 + 10) / 160 gives 3, so 7
    // items take 3 rows and a height of 480, while 6 take 2 rows and 320. At a width of 320 two
    // columns fit, so 3 items take 2 rows. At 100 not even one fits, yet one is still counted, so
    // 2 items take 2 rows. Without items only the padding of 10 is left.
    const Case cases[] = {
        {500, 7, 10 + 3 * 150 + 2 * 10},
        {500, 6, 10 + 2 * 150 + 10},
        {100, 2, 10 + 2 * 150 + 10},
        {320, 3, 10 + 2 * 150 + 10},
        {500, 0, 10},
    };
    Open();
    for (const auto& c : cases) {
        // The sum, such as 507 or 102, differs from case to case and so tells which one failed.
        SCOPED_TRACE(c.width + c.items);
        // No case expects a height of 1, so the check shows that the method wrote a new one.
        grid->SetSizeDelta({c.width, 1});
        panel->UpdateItemContentHeight(c.items);
        EXPECT_FLOAT_EQ(grid->SizeDelta().y, c.height);
        EXPECT_FLOAT_EQ(grid->SizeDelta().x, c.width);
    }
}

TEST_F(ItemLoaderTest, FromTheConfiguredChapterEveryTabClickAfterTheFirstCostsAnInterstitial) {
    struct Case {
        int chapter;
        size_t afterThreeClicks;
    };
    // Chapter 0 lies below the configured start and asks for nothing. In chapters 1 and 4 the
    // first of the three clicks is free and the other two ask once each.
    for (const Case c : {Case{0, 0}, Case{1, 2}, Case{4, 2}}) {
        SCOPED_TRACE(c.chapter);
        SetUp();
        SetChapter(c.chapter);
        Open();
        ClickTab(1);
        EXPECT_TRUE(ads->interRequests.empty());
        ClickTab(2);
        ClickTab(3);
        EXPECT_EQ(ads->interRequests.size(), c.afterThreeClicks);
        // The refused interstitial still lets the selection through.
        EXPECT_EQ(panel->currentCategory, ItemCategory::Hat);

        // The reset asks once more itself, which brings chapter 1 to 3 requests, and leaves the
        // count at zero. That is why the next click on tab 1 is free again.
        EventManager::TriggerEvent(GameEvents::ResetCategory);
        EXPECT_EQ(ads->interRequests.size(), c.afterThreeClicks + (c.chapter >= 1 ? 1 : 0));
        EXPECT_EQ(panel->changeCategoryCount, 0);
        EXPECT_EQ(panel->currentCategory, ItemCategory::Hair);
        ClickTab(1);
        EXPECT_EQ(ads->interRequests.size(), c.afterThreeClicks + (c.chapter >= 1 ? 1 : 0));
        for (const auto& placement : ads->interRequests)
            EXPECT_EQ(placement, "change_category");
        TearDown();
    }
}

TEST_F(ItemLoaderTest, ALoadOvertakenByALaterTabAddsNothing) {
    Add(ItemCategory::Hair, "hair-1");
    Add(ItemCategory::Shirt, "shirt-1", {}, UnlockType::Default, EquipSlot::Shirt);
    Add(ItemCategory::Hat, "hat-1", {}, UnlockType::Default, EquipSlot::Hat);
    // The latency makes the shirts arrive when the Hat tab is already selected.
    AssetLoader::SetLatency("Items/Shirt", 5);
    Open();
    // Invoked directly, because ClickTab plays three frames after a press and here both presses
    // must fall in the same frame.
    Tab(1)->Button->OnClick().Invoke();
    Tab(3)->Button->OnClick().Invoke();
    Frames(10);
    EXPECT_EQ(Listed(), Names{"hat-1"});
    // The hat took over the button that hair-1 had used, and the late shirts asked for none.
    EXPECT_EQ(grid->ChildCount(), 1);
}

TEST_F(ItemLoaderTest, SelectingTheSelectedTabReloadsWithoutRedrawingTheStrip) {
    Add(ItemCategory::Hair, "hair-1");
    Open();
    Frames(25);
    // A width of 999 serves as a marker: a redraw of the strip would put 1270 back.
    strip->SetSizeDelta({999, 160});
    auto* layout = Tab(0)->GetGameObject()->GetComponent<LayoutElement>();

    // The catalogue changes under the open tab, so seeing hair-2 proves that the click listed it
    // anew.
    catalogues[ItemCategory::Hair]->items.clear();
    Add(ItemCategory::Hair, "hair-2");
    ClickTab(0);
    EXPECT_EQ(Listed(), Names{"hair-2"});
    EXPECT_FALSE(Tweens::IsTweening(layout));
    Frames(25);
    EXPECT_FLOAT_EQ(strip->SizeDelta().x, 999);

    ClickTab(3);
    EXPECT_TRUE(Tweens::IsTweening(layout));
    Frames(25);
    EXPECT_FLOAT_EQ(layout->PreferredWidth(), 170);
    // Tab 0 has shrunk to 170 while tab 3 has grown to 200, so the total is 1270 as before.
    EXPECT_FLOAT_EQ(strip->SizeDelta().x, 20 + 200 + 6 * 170 + 6 * 5);
}

TEST_F(ItemLoaderTest, TheOutlineFollowsThePutOnItemAndHidesOnATabChange) {
    Add(ItemCategory::Hair, "hair-1").Price.priceType = PriceType::Free;
    Add(ItemCategory::Hair, "hair-2");
    Open();
    ItemBase* second = panel->activeItems[1].get();
    second->OnItemClicked();
    EXPECT_TRUE(panel->outLine->GetGameObject()->ActiveSelf());
    // As a child of the button at local zero, the outline moves with it and needs no placing of
    // its own.
    EXPECT_EQ(panel->outLine->Parent(), second->GetTransform());
    EXPECT_EQ(panel->outLine->LocalPosition(), Vector3(0, 0, 0));

    ClickTab(1);
    EXPECT_FALSE(panel->outLine->GetGameObject()->ActiveSelf());

    // Tab 6 is the BackGr tab; the event's bool decides whether it is shown.
    EventManager::TriggerEvent<bool>(GameEvents::ShowBackGrCategory, false);
    EXPECT_FALSE(Tab(6)->GetGameObject()->ActiveSelf());
    EventManager::TriggerEvent<bool>(GameEvents::ShowBackGrCategory, true);
    EXPECT_TRUE(Tab(6)->GetGameObject()->ActiveSelf());

    // A closed panel hears none of its events.
    panelObject->SetActive(false);
    // The tab was visible when the panel closed, so this false would hide it if the panel were
    // still listening.
    EventManager::TriggerEvent<bool>(GameEvents::ShowBackGrCategory, false);
    EXPECT_TRUE(Tab(6)->GetGameObject()->ActiveSelf());
}

TEST_F(ItemLoaderTest, ACatalogueThatFailsToLoadLeavesTheGridEmptyAtItsHeight) {
    Add(ItemCategory::Hair, "hair-1");
    Add(ItemCategory::Shoes, "shoes-1");
    AssetLoader::SetFailure("Items/Shoes", true);
    Open();
    // The height left by the single hair item, 10 + 150 = 160. The failed load still takes the old
    // button away, but it does not size the grid anew.
    const float height = grid->SizeDelta().y;
    ClickTab(4);
    Frames(3);
    EXPECT_TRUE(Listed().empty());
    EXPECT_TRUE(InGridOrder().empty());
    EXPECT_FLOAT_EQ(grid->SizeDelta().y, height);
}

} // namespace
