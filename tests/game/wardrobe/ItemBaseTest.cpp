/*
 * Binds one item button to items made on the spot and touches it through simulated input, to check
 * how free, coin and ad items are unlocked and put on. Each test binds the button first, then taps
 * or presses it, and compares the wear and outline events in the log with the player's coins, the
 * unlock state and the ads shown. A fake ad service decides whether and when a reward comes. Tests
 * that loop over cases with different scripts run SetUp and TearDown around each case, so that
 * coins, unlocks and log start afresh.
 */
#include "game/items/ItemBase.h"
#include "engine/platform/Random.h"
#include "engine/ui/RichTextLabel.h"
#include "engine/ui/UiFixture.h"
#include "game/controllers/CoinController.h"
#include "game/core/data/DataManager.h"
#include "game/core/events/EventManager.h"
#include "game/core/items/ItemStateManager.h"
#include "game/core/items/PlaceholderSprite.h"
#include "game/support/EmptyGamePlay.h"
#include "platform/ads/FakeAdService.h"
#include "platform/analytics/RemoteConfigManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using namespace engine;
using Kelu::BinaryData::DataManager;

using Log = std::vector<std::string>;

// One item button on the main screen's canvas beside the coin counter, with every event it can raise
// written to a log.
class ItemBaseTest : public uitest::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        // Table tests run several cases in one test, so everything a case scripts starts afresh.
        ads = std::make_shared<platform::FakeAdService>();
        // The fixture object lives through every case of a table test, so the entries of the case
        // before would otherwise still be here.
        log.clear();
        // Registered after the base SetUp, whose engine reset drops earlier content, and before
        // the scene opens, so that the pieces built below find it.
        gametest::RegisterWalletContent();
        gametest::OpenEmptyGamePlay(ads);

        canvas = OverlayCanvas("Main screen");
        // Placed well away from the item at the origin, so that the counter cannot take the taps
        // meant for the button.
        auto* counter = Element("Coin counter", canvas->GetTransform(), {300, 850}, {300, 100});
        auto* coinLabel = Element("Coin text", counter)->GetGameObject()->AddComponent<RichTextLabel>();
        counter->GetGameObject()->AddComponent<CoinController>()->coinText = coinLabel;

        item = MakeButton();
        // Taps then always reach the click; the tests of the press set their own rate.
        item->clickAsPointerDownRate = 0;
        EventManager::RegisterEvent<ItemData>(GameEvents::OnChangeItem,
                                              [this](const ItemData& d) { log.push_back("wear " + d.Id); });
        EventManager::RegisterEvent<Ref<Transform>>(
            GameEvents::ShowItemSelectOutLine,
            [this](const Ref<Transform>& t) { log.push_back("outline " + t->GetGameObject()->Name()); });
        // Logged under a different word from the plain outline, so that a test can tell which of
        // the two events was raised.
        EventManager::RegisterEvent<Ref<Transform>>(
            GameEvents::ShowItemSelectOutLineWork,
            [this](const Ref<Transform>& t) { log.push_back("work outline " + t->GetGameObject()->Name()); });
        // Lets the new components start before a test binds or touches the button.
        Frames(1);
    }

    // Builds the button and sets its references by hand. The price label is a child of the coin
    // badge, so it is hidden whenever that badge is.
    ItemBase* MakeButton() {
        Image* icon = ImageAt("Item", canvas->GetTransform(), {0, 0}, {150, 150});
        GameObject* go = icon->GetGameObject();
        auto* button = go->AddComponent<Button>();
        auto* made = go->AddComponent<ItemBase>();
        made->sp = icon;
        made->select = button;
        made->ads = GameObject::Create("Ads badge", go->GetTransform());
        made->coin = GameObject::Create("Coin badge", go->GetTransform());
        made->priceText =
            Element("Price", made->coin->GetTransform())->GetGameObject()->AddComponent<RichTextLabel>();
        return made;
    }

    static ItemData Item(const std::string& id, PriceType type, int amount = 0) {
        ItemData data;
        data.Id = id;
        data.ButtonSp = PlaceholderSprite::Make(id + "-icon");
        data.Price.priceType = type;
        data.Price.amount = amount;
        return data;
    }

    // Binds the button to `data` with the player's own record, as the wardrobe does.
    void Bind(const ItemData& data, bool unlocked) {
        // Unlocked before the record is fetched, so that Init already sees the item as owned when
        // it sets the badges.
        if (unlocked) ItemStateManager::Instance()->Unlock(data.Id);
        item->Init(data, ItemStateManager::Instance()->GetItemStateData(data.Id));
    }

    static int Balance() { return DataManager::Instance().LocalData().CurrencyData().GetCurrentCoin(); }
    // The number of stored item records, used to show that putting an item on writes nothing new.
    static size_t Records() { return DataManager::Instance().LocalData().UnlockedItems().size(); }
    static bool Unlocked(const std::string& id) { return ItemStateManager::Instance()->IsUnlocked(id); }
    Vector2 Centre() const { return ScreenCentre(static_cast<RectTransform*>(item->GetTransform())); }
    void Click() { Tap(Centre()); }

    std::shared_ptr<platform::FakeAdService> ads;
    Canvas* canvas = nullptr;
    ItemBase* item = nullptr;
    Log log;
};

TEST_F(ItemBaseTest, InitShowsTheIconThePriceAndOnlyTheBadgeOfALockedPrice) {
    struct Case {
        PriceType type;
        bool unlocked;
        bool adsBadge;
        bool coinBadge;
    };
    const Case cases[] = {
        {PriceType::Free, false, false, false}, {PriceType::Ads, false, true, false},
        {PriceType::Coin, false, false, true},  {PriceType::Ads, true, false, false},
        {PriceType::Coin, true, false, false},
    };
    int n = 0;
    // No fresh SetUp here: the same button is bound five times in a row, as a reused one would be.
    for (const auto& c : cases) {
        SCOPED_TRACE(n);
        // The counter gives each case its own id, so an unlock in one case cannot carry over to
        // the next. The trace above is taken before the increment and matches the id.
        const ItemData data = Item("dress-" + std::to_string(n++), c.type, 40);
        Bind(data, c.unlocked);
        EXPECT_EQ(item->sp->Sprite(), data.ButtonSp);
        // The price is written whatever its type, even where the badge that holds the label is
        // off.
        EXPECT_EQ(item->priceText->GetText(), "40");
        EXPECT_EQ(item->ads->ActiveSelf(), c.adsBadge);
        EXPECT_EQ(item->coin->ActiveSelf(), c.coinBadge);
        // Still one listener after several bindings: if Init added to the old ones, a single click
        // would act several times.
        EXPECT_EQ(item->select->OnClick().ListenerCount(), 1);
    }
}

TEST_F(ItemBaseTest, AClickOnAFreeOrOwnedItemPutsItOnWithoutPaying) {
    struct Case {
        PriceType type;
        bool unlocked;
        bool isWork;
        Log expected;
    };
    const Case cases[] = {
        {PriceType::Free, false, false, {"wear hat-1", "outline Item"}},
        {PriceType::Coin, true, false, {"wear hat-1", "outline Item"}},
        {PriceType::Ads, true, false, {"wear hat-1", "outline Item"}},
        {PriceType::Free, false, true, {"wear hat-1", "work outline Item"}},
    };
    for (const auto& c : cases) {
        // Packs the case into one number for the failure message: ten times the price type, plus 1
        // when unlocked and 2 for a work item.
        SCOPED_TRACE(static_cast<int>(c.type) * 10 + c.unlocked + 2 * c.isWork);
        // The framework has already run SetUp once before the body and runs TearDown once more
        // after it, so both must bear being run twice in a row.
        SetUp();
        // An ad is ready at once, so a click that wrongly asked for one would show up in
        // rewardShows instead of waiting unseen.
        ads->SetRewardAvailableIn(0);
        item->isWork = c.isWork;
        Bind(Item("hat-1", c.type, 30), c.unlocked);
        // Counted after Bind, which may itself add a record; from here on the clicks must add
        // none.
        const size_t records = Records();

        Click();
        Click();
        // A second click puts the item on again instead of taking it off, so the expected events
        // simply repeat.
        Log twice = c.expected;
        twice.insert(twice.end(), c.expected.begin(), c.expected.end());
        EXPECT_EQ(log, twice);
        // A new player has 100 coins; charging the owned coin item would leave 70 after the first
        // click.
        EXPECT_EQ(Balance(), 100);
        EXPECT_TRUE(ads->rewardShows.empty());
        EXPECT_EQ(Records(), records);
        // Wearing a free item does not mark it as unlocked.
        EXPECT_EQ(Unlocked("hat-1"), c.unlocked);
        TearDown();
    }
}

TEST_F(ItemBaseTest, ACoinPurchaseUnlocksHidesTheBadgeAndPutsTheItemOnOnce) {
    Bind(Item("shoes-7", PriceType::Coin, 60), false);
    Click();
    EXPECT_EQ(log, (Log{"wear shoes-7", "outline Item"}));
    EXPECT_EQ(Balance(), 40);
    EXPECT_TRUE(Unlocked("shoes-7"));
    // The record the button holds must change along with the manager's, as later clicks depend on
    // it to know the item is owned.
    EXPECT_TRUE(item->itemState->IsUnlocked);
    EXPECT_FALSE(item->coin->ActiveSelf());

    // Owned now: the next click only puts it on again.
    Click();
    EXPECT_EQ(Balance(), 40);
    // The unchanged balance alone proves little, since 40 coins could not pay 60 again. Two more
    // entries show that the click was treated as one on an owned item.
    EXPECT_EQ(log.size(), 4u);
}

TEST_F(ItemBaseTest, ACoinPurchaseTheWalletRefusesLeavesTheItemLockedAndTheButtonUsable) {
    // One coin more than the 100 a new player has, the smallest price that must be refused.
    Bind(Item("shoes-7", PriceType::Coin, 101), false);
    Click();
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(Balance(), 100);
    EXPECT_FALSE(Unlocked("shoes-7"));
    EXPECT_TRUE(item->coin->ActiveSelf());
    EXPECT_TRUE(item->select->Interactable());
}

TEST_F(ItemBaseTest, AnEarnedRewardUnlocksTheAdItemAndPutsItOn) {
    ads->SetRewardAvailableIn(0);
    Bind(Item("bag-3", PriceType::Ads), false);
    Click();
    EXPECT_EQ(ads->rewardShows, Log{"buy_item"});
    EXPECT_EQ(log, (Log{"wear bag-3", "outline Item"}));
    EXPECT_TRUE(Unlocked("bag-3"));
    EXPECT_FALSE(item->ads->ActiveSelf());
    // The button is switched off while it waits for an ad, so it has to be switched on again once
    // the reward is in.
    EXPECT_TRUE(item->select->Interactable());
}

TEST_F(ItemBaseTest, AnAdThatIsNeverShownOrNotEarnedLeavesTheItemLocked) {
    for (bool loaded : {false, true}) {
        SCOPED_TRACE(loaded ? "shown but not earned" : "never loaded");
        SetUp();
        if (loaded) {
            ads->SetRewardAvailableIn(0);
            ads->SetRewardEarned(false);
        } else {
            ads->SetRewardNeverAvailable();
        }
        Bind(Item("bag-3", PriceType::Ads), false);
        Click();
        // More than three seconds, so that a late reward would still be noticed.
        Frames(200);
        EXPECT_EQ(ads->rewardShows.size(), loaded ? 1u : 0u);
        EXPECT_TRUE(log.empty());
        EXPECT_FALSE(Unlocked("bag-3"));
        EXPECT_TRUE(item->ads->ActiveSelf());
        TearDown();
    }
}

TEST_F(ItemBaseTest, APressOnALockedAdItemAsksForTheAdAtOnceWhenTheDrawFallsBelowTheRate) {
    // SetUp has set the rate of the fixture's own button to 0, so the default is read from a
    // second one.
    EXPECT_FLOAT_EQ(MakeButton()->clickAsPointerDownRate, 0.3f);
    struct Case {
        PriceType type;
        bool unlocked;
        float rate;
        float draw;
        bool asks;
    };
    // The draw must be strictly below the rate: 0.29 against 0.3 asks, 0.3 does not, and a rate of
    // 0 fails even a draw of 0. A rate above 1 wins against the highest draw, yet the last two
    // rows still ask for nothing, as the item is owned or costs coins.
    const Case cases[] = {
        {PriceType::Ads, false, 0.0f, 0.0f, false}, {PriceType::Ads, false, 0.3f, 0.29f, true},
        {PriceType::Ads, false, 0.3f, 0.3f, false}, {PriceType::Ads, false, 1.5f, 1.0f, true},
        {PriceType::Ads, true, 1.5f, 0.0f, false},  {PriceType::Coin, false, 1.5f, 0.0f, false},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(n++);
        SetUp();
        ads->SetRewardAvailableIn(0);
        Bind(Item("bag-3", c.type, 10), c.unlocked);
        item->clickAsPointerDownRate = c.rate;
        Random::ScriptValues({c.draw});

        Input::SimulateTouchDown(0, Centre());
        Frames(1);
        // Checked while the finger is still down, because in the rows that do not ask, the release
        // is an ordinary click that could show the ad or buy the item.
        EXPECT_EQ(ads->rewardShows.size(), c.asks ? 1u : 0u);
        EXPECT_EQ(Unlocked("bag-3"), c.asks || c.unlocked);
        Input::SimulateTouchUp(0);
        Frames(1);
        TearDown();
    }
}

TEST_F(ItemBaseTest, TheReleaseOfAPressThatAskedForTheAdDoesNotClick) {
    ads->SetRewardAvailableIn(1);
    Bind(Item("bag-3", PriceType::Ads), false);
    // Above any draw, so this press asks for the ad without a scripted value.
    item->clickAsPointerDownRate = 2;
    int clicks = 0;
    item->select->OnClick().AddListener([&] { ++clicks; });

    Input::SimulateTouchDown(0, Centre());
    Frames(1);
    // This is what keeps the release from clicking: the press has switched the button off until
    // the ad is settled.
    EXPECT_FALSE(item->select->Interactable());
    Input::SimulateTouchUp(0);
    Frames(1);
    EXPECT_EQ(clicks, 0);
    EXPECT_TRUE(ads->rewardShows.empty());

    // The facade was waiting for an ad; once one loads, it shows and is earned.
    Frames(70);
    EXPECT_EQ(ads->rewardShows, Log{"buy_item"});
    EXPECT_TRUE(item->select->Interactable());
    // Worn once: the press asked for a single ad, and the release added no second request.
    EXPECT_EQ(log, (Log{"wear bag-3", "outline Item"}));
    EXPECT_TRUE(Unlocked("bag-3"));
}

TEST_F(ItemBaseTest, AButtonReturnedToThePoolIsUsableAgainAndRebindsOnInit) {
    ads->SetRewardNeverAvailable();
    Bind(Item("bag-3", PriceType::Ads), false);
    item->clickAsPointerDownRate = 2;
    Input::SimulateTouchDown(0, Centre());
    Input::SimulateTouchUp(0);
    Frames(200);
    // No ad came, so the press left the button unusable.
    EXPECT_FALSE(item->select->Interactable());

    // Deactivating stands for the return to the pool; it must undo the waiting state, or the next
    // item shown on this button could not be tapped.
    item->GetGameObject()->SetActive(false);
    EXPECT_TRUE(item->select->Interactable());
    // The click is unbound as well, so the next Init starts from none.
    EXPECT_EQ(item->select->OnClick().ListenerCount(), 0);
    // Badges keep what the last binding set.
    EXPECT_TRUE(item->ads->ActiveSelf());

    item->GetGameObject()->SetActive(true);
    // The rate is still 2, but a free item never asks for an ad on the press, so the tap goes
    // through to a normal click.
    Bind(Item("hat-1", PriceType::Free), false);
    Click();
    EXPECT_EQ(log, (Log{"wear hat-1", "outline Item"}));
}

} // namespace
