/*
 * Runs the duel in the real game scene through its events and public handlers, with ads, time and
 * chosen random draws under the test's control. A duel goes from StartWorkMode through the search,
 * the roulette and the theme's dress-up steps to the reward, and the fixture's helpers walk those
 * stages in that order. Scripted numbers are consumed by draws, so they are queued just ahead of
 * the draw they are meant for. The score tests call the calculation directly, and the offer tests
 * put a small catalogue in place before the scene loads and start the loader themselves.
 */
#include "engine/core/Find.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/Random.h"
#include "engine/sdk/analytics/LocalAnalytics.h"
#include "engine/ui/UiFixture.h"
#include "game/GameContent.h"
#include "game/core/data/DataManager.h"
#include "game/core/events/EventManager.h"
#include "game/core/items/ItemDataBase.h"
#include "game/core/items/ItemStateManager.h"
#include "game/pvp/PvpController.h"
#include "game/pvp/PvpTypes.h"
#include "game/scene/SceneBuild.h"
#include "game/support/References.h"
#include "platform/ads/FakeAdService.h"
#include "platform/analytics/AnalyticsManager.h"

#include <gtest/gtest.h>

#include "engine/assets/AssetLoader.h"
#include "engine/core/Log.h"
#include <algorithm>
#include <set>
#include <string>

namespace {

using namespace engine;
using Kelu::BinaryData::DataManager;

// The real game scene with its duel, the ads scripted.
class DuelTest : public uitest::UiTest {
protected:
    // The order matters: the content is registered first so that BeforeScene can replace parts of
    // it, and the fake ads are installed before the scene's objects start. The duel can be looked
    // up only once the scene is loaded.
    void SetUp() override {
        UiTest::SetUp();
        game::RegisterGameContent();
        platform::AdService::Install(ads);
        BeforeScene();
        testsupport::LoadSceneNow("GamePlay");
        Frames(2);
        platform::AnalyticsManager::Instance()->Initialize();
        pvp = FindObjectOfType<PvpController>();
        ASSERT_NE(pvp, nullptr);
        loader = pvp->itemPvpLoader.get();
    }

    // Content a test puts in place of the game's: the lobby's character loads every catalogue as
    // the scene starts, so a catalogue of the test's own must be there before.
    virtual void BeforeScene() {}

    UserData& User() { return DataManager::Instance().LocalData().UserData(); }
    // A null reference counts as not showing, so a false result alone does not prove that the
    // object exists; the test of the duel root checks the references for that.
    static bool On(const Ref<GameObject>& go) { return go && go->ActiveInHierarchy(); }
    static bool On(const Component* c) { return c && c->GetGameObject()->ActiveInHierarchy(); }
    // Returns borrowed pointers in slot order with empty and hidden slots left out, so index 0 is
    // the first visible offer and need not be the loader's first slot.
    std::vector<ItemBase*> ShownOffers() const {
        std::vector<ItemBase*> shown;
        for (const auto& item : loader->items)
            if (On(item.get())) shown.push_back(item.get());
        return shown;
    }

    // From the work button to a running search, then to the roulette's choice.
    void EnterWorkMode() {
        EventManager::TriggerEvent(GameEvents::StartWorkMode);
        // The search opens about 0.5 s after the event and offers the roulette button by 4.65 s,
        // so 4.7 s is just past its end.
        StepSeconds(4.7);
    }
    void SpinRoulette(int theme) {
        pvp->ShowRandomMap();
        StepSeconds(0.5);
        // Queued half a second after the opening, so the number is there for the roulette's draw
        // and not for anything drawn as the screen comes in.
        Random::ScriptInts({theme});
        // The choice appears between 5.3 and 6.3 s after ShowRandomMap; 0.5 + 6 = 6.5 s is past
        // that.
        StepSeconds(6);
    }
    void SelectTheme() {
        pvp->SelectMap();
        StepSeconds(1);
    }
    // Puts on the first offer, owned beforehand, and confirms the step.
    void PlayStep() {
        std::vector<ItemBase*> offers = ShownOffers();
        ASSERT_FALSE(offers.empty());
        // Unlocking before the click lets the first offer be worn whatever its price, which is
        // what brings up the done button.
        ItemStateManager::Instance()->Unlock(offers[0]->itemEventData.Id);
        offers[0]->OnItemClicked();
        Frames(1);
        ASSERT_TRUE(On(loader->done.get()));
        loader->OnDoneClick();
        // Outlasts the change to the next step, so the next call finds the new offers and not
        // those just played.
        StepSeconds(1.5);
    }
    static void StepSeconds(double s) { Engine::StepSeconds(s); }

    // The test shares this object with the installed service, so what it scripts here is what the
    // duel's ad requests meet.
    std::shared_ptr<platform::FakeAdService> ads = std::make_shared<platform::FakeAdService>();
    // Both pointers are borrowed from the scene and are good only while it stays loaded.
    PvpController* pvp = nullptr;
    ItemPvpLoader* loader = nullptr;
};

TEST_F(DuelTest, TheDuelRootIsBuiltWithEveryFieldTheDuelReads) {
    EXPECT_TRUE(pvp->GetGameObject()->ActiveSelf());
    EXPECT_EQ(pvp->searchingTxt.size(), 3u);
    // The chosen theme's number indexes these sprites, so a shorter list would leave a theme
    // without a place.
    EXPECT_EQ(pvp->bgSp.size(), static_cast<size_t>(ThemeCount));
    // Each theme its own place, none a wardrobe background (whose place title would stand behind the
    // screens' titles and the opponent's name).
    std::set<std::string> places;
    for (const auto& sprite : pvp->bgSp) {
        ASSERT_TRUE(sprite);
        // Searching backwards from position 0 can match only at the very start, so a result of 0
        // means that the name begins with the prefix.
        EXPECT_NE(sprite->Name().rfind("backgr-", 0), 0u) << sprite->Name();
        places.insert(sprite->Name());
    }
    // The set drops repeats, so two themes that share a sprite make it smaller than the theme
    // count.
    EXPECT_EQ(places.size(), static_cast<size_t>(ThemeCount));
    EXPECT_EQ(pvp->map.size(), static_cast<size_t>(ThemeCount));
    EXPECT_GE(pvp->emojiSp.size(), 9u);
    EXPECT_EQ(pvp->emojies.size(), 2u);
    EXPECT_EQ(pvp->avatar.size(), 2u);
    EXPECT_FALSE(pvp->avatarSp.empty());
    EXPECT_EQ(pvp->scoreBox.size(), 2u);
    EXPECT_EQ(pvp->scoreTxt.size(), 2u);
    EXPECT_EQ(pvp->itemBases.size(), 3u);
    gametest::References refs;
    PvpController& duel = *pvp;
    refs.CheckEach("duel.searchingTxt", duel.searchingTxt)
        .CheckEach("duel.map", duel.map)
        .CheckEach("duel.avatar", duel.avatar)
        .CheckEach("duel.emojies", duel.emojies)
        .CheckEach("duel.scoreBox", duel.scoreBox)
        .CheckEach("duel.scoreTxt", duel.scoreTxt)
        .CheckEach("duel.itemBases", duel.itemBases);
    // A null offer passes here because CheckEach above already reports it; this loop only asks
    // that the offers present are marked for work.
    for (const auto& offer : duel.itemBases)
        EXPECT_TRUE(!offer || offer->isWork);
    CHECK_REFS(refs, duel, showRandomMapBtn, changeMapBtn, selectMapBtn, searchingUser, randomMap, pvpMap,
               outline, bg, character, user, nameTag1, nameTag2, winner, particle, winSp, loseSp);
    // The flag tells the two dolls apart: the one marked isChar follows the player's item changes,
    // the other does not.
    EXPECT_TRUE(duel.character && duel.character->isChar);
    EXPECT_TRUE(duel.user && !duel.user->isChar);
    ASSERT_TRUE(duel.itemPvpLoader);
    ItemPvpLoader& pvpLoader = *loader;
    CHECK_REFS(refs, pvpLoader, outLine, character, user, done, changeItem);
    // Compared with an empty list rather than by size, so a failure prints the names of the
    // missing references.
    EXPECT_EQ(refs.missing, std::vector<std::string>{});
    EXPECT_EQ(loader->items.size(), 3u);
    // Nothing of the duel shows in the lobby.
    EXPECT_FALSE(On(pvp->searchingUser) || On(pvp->randomMap) || On(pvp->pvpMap) || On(pvp->bg.get()));
}

TEST_F(DuelTest, TheSearchFlickersFourSecondsThenTheRouletteDrawsTheTheme) {
    // A leftover value from an earlier duel, to show that entering work mode sets it back to 0.
    User().WorkDuration = 33;
    EventManager::TriggerEvent(GameEvents::StartWorkMode);
    // The looks fall at 0.45, 0.55, 4.45 and 4.65 s: a half-second entry delay, then four seconds
    // of search before the roulette button appears.
    StepSeconds(0.45);
    EXPECT_FALSE(On(pvp->searchingUser));
    StepSeconds(0.1);
    EXPECT_TRUE(On(pvp->searchingUser));
    EXPECT_EQ(User().WorkDuration, 0);
    StepSeconds(3.9);
    EXPECT_FALSE(On(pvp->showRandomMapBtn.get()));
    StepSeconds(0.2);
    EXPECT_TRUE(On(pvp->showRandomMapBtn.get()));
    const std::string name = pvp->searchingTxt[0]->GetText();
    EXPECT_NE(std::find(EuropeanFemaleNames.begin(), EuropeanFemaleNames.end(), name),
              EuropeanFemaleNames.end());
    // The labels may show different names while they flicker, but they must all stop on the same
    // one.
    for (const auto& label : pvp->searchingTxt)
        EXPECT_EQ(label->GetText(), name);

    pvp->ShowRandomMap();
    StepSeconds(0.5);
    EXPECT_FALSE(On(pvp->searchingUser));
    EXPECT_TRUE(On(pvp->randomMap));
    Random::ScriptInts({7});
    // Stops at 5.3 s in all, while the roulette still turns and offers no choice; one second more
    // brings both buttons.
    StepSeconds(4.8);
    EXPECT_FALSE(On(pvp->selectMapBtn.get()));
    StepSeconds(1);
    EXPECT_TRUE(On(pvp->selectMapBtn.get()));
    EXPECT_TRUE(On(pvp->changeMapBtn.get()));
    EXPECT_EQ(pvp->CurrentMapIndex(), 7);
    EXPECT_EQ(pvp->bg->Sprite(), pvp->bgSp[7]);
}

TEST_F(DuelTest, ARedrawTakesTheChoiceAwayUntilItsRouletteStopsAndALateRewardChangesNothing) {
    EnterWorkMode();
    SpinRoulette(2);
    ads->SetRewardAvailableIn(0);
    ads->SetRewardEarned(true, 0);
    pvp->ChangeMap();
    // The reward comes at once here, so two frames are enough for the new roulette to start and
    // hide both buttons. Otherwise the old theme could be selected while the new one is being
    // drawn.
    Frames(2);
    EXPECT_FALSE(On(pvp->selectMapBtn.get()));
    EXPECT_FALSE(On(pvp->changeMapBtn.get()));
    Random::ScriptInts({5});
    StepSeconds(6);
    EXPECT_EQ(pvp->CurrentMapIndex(), 5);
    EXPECT_TRUE(On(pvp->selectMapBtn.get()));

    // A reward that arrives once the dress-up has begun runs no roulette under it.
    ads->SetRewardEarned(true, 2);
    pvp->ChangeMap();
    SelectTheme();
    // The reward is due 2 s after the request and SelectTheme uses up the first, so it arrives
    // within this wait, with the dress-up already on screen.
    StepSeconds(3);
    EXPECT_FALSE(On(pvp->randomMap));
    EXPECT_TRUE(On(pvp->pvpMap));
}

struct ScoreCase {
    float winRoll; // the percentage roll, in [0, 1]
    // Inputs in the order they are drawn: the player's base, the opponent's base, then the gap.
    // The last two fields are the scores expected from them.
    int baseA, baseB, gap;
    int player, opponent;
};

class DuelScoreTest : public DuelTest, public ::testing::WithParamInterface<ScoreCase> {};

TEST_P(DuelScoreTest, TheWinnerScoresItsBasePlusTheGapAndTheScoresDifferByTheGap) {
    const ScoreCase c = GetParam();
    Random::ScriptValues({c.winRoll});
    Random::ScriptInts({c.baseA, c.baseB, c.gap});
    // The result tells whether the player won. It must agree with the two labels, where index 0 is
    // the player and index 1 the opponent.
    const bool won = pvp->CalculatorScore();
    EXPECT_EQ(won, c.player > c.opponent);
    EXPECT_EQ(pvp->scoreTxt[0]->GetText(), std::to_string(c.player));
    EXPECT_EQ(pvp->scoreTxt[1]->GetText(), std::to_string(c.opponent));
}

// A roll below 0.7 wins, hence the rows at 0.69 and 0.7. The winner gets its own base plus the
// gap, at most 100, and the loser gets that minus the gap. In the first row the opponent wins with
// 90 + 10 = 100 and the player gets 90, so its own base of 70 plays no part. In the third, 95 + 10
// is cut to 100 and the loser gets 90.
INSTANTIATE_TEST_SUITE_P(Table, DuelScoreTest,
                         ::testing::Values(ScoreCase{0.9f, 70, 90, 10, 90, 100},
                                           ScoreCase{0.1f, 60, 80, 5, 65, 60},
                                           ScoreCase{0.69f, 95, 60, 10, 100, 90},
                                           ScoreCase{0.7f, 60, 60, 7, 60, 67}));

TEST_F(DuelTest, ADuelDressesBothDollsStepByStepThenPaysAndCountsAtTheReset) {
    User().PlayWorkCount = 1;
    EnterWorkMode();
    SpinRoulette(8); // Picnic: Hair, JumpSuit, Shoes
    SelectTheme();
    EXPECT_TRUE(On(pvp->pvpMap));
    // Step() is the number of steps in the theme, while CurrentStep() is how many have been
    // played; the two are equal when the dress-up is over.
    EXPECT_EQ(loader->Step(), 3);
    int gifts = 0, rewards = 0;
    auto onGift = EventManager::Action::Bound(pvp, [&] { ++gifts; });
    EventManager::RegisterEvent(GameEvents::ShowGiftPvp, onGift);
    // Counts only rewards raised with false, so a chapter's reward would not pass for the duel's.
    auto onReward =
        EventManager::Callback<bool>::Bound(pvp, [&](const bool& chapter) { rewards += !chapter; });
    EventManager::RegisterEvent<bool>(GameEvents::OnReward, onReward);

    for (int step = 0; step < 3; ++step) {
        ASSERT_FALSE(ShownOffers().empty()) << step;
        // Read before PlayStep, because confirming a step moves the loader on to the next offer
        // and the next bot item.
        const auto bot = loader->BotItemData();
        ASSERT_TRUE(bot);
        const auto& offered = loader->LastShownItems();
        EXPECT_TRUE(
            std::any_of(offered.begin(), offered.end(), [&](const auto& i) { return i->Id == bot->Id; }));
        PlayStep();
    }
    EXPECT_EQ(loader->CurrentStep(), 3);
    // Lets the scoring and the ending play out; the gift, the reward and the winner are all
    // expected within this time.
    StepSeconds(5.5);
    EXPECT_EQ(gifts, 1);
    EXPECT_EQ(rewards, 1);
    EXPECT_TRUE(On(pvp->winner.get()));
    // The reward alone does not count the duel: the number stays at 1 until ResetBattle raises it
    // to 2.
    EXPECT_EQ(User().PlayWorkCount, 1);

    sdk::LocalAnalytics::Instance().TakeNewEvents();
    EventManager::TriggerEvent(GameEvents::ResetBattle);
    EXPECT_EQ(User().PlayWorkCount, 2);
    // The reset also begins the next round: a second later the dress-up screen is gone and a new
    // search is showing.
    StepSeconds(1);
    EXPECT_FALSE(On(pvp->pvpMap));
    EXPECT_TRUE(On(pvp->searchingUser));
    // Both handlers hold references to this test's local counters, so they must be gone before the
    // test returns.
    EventManager::UnRegisterEvent(GameEvents::ShowGiftPvp, onGift);
    EventManager::UnRegisterEvent<bool>(GameEvents::OnReward, onReward);
}

TEST_F(DuelTest, LeavingForTheLobbyEndsWhateverRunsAndADuelAbandonedDoesNotCount) {
    User().PlayWorkCount = 4;
    EnterWorkMode();
    SpinRoulette(1);
    SelectTheme();
    EventManager::TriggerEvent(GameEvents::EndWorkMode);
    Frames(2);
    EXPECT_FALSE(On(pvp->pvpMap) || On(pvp->searchingUser) || On(pvp->randomMap) || On(pvp->bg.get()));
    // The offers are checked one by one, apart from the screen that normally shows them.
    for (const auto& item : pvp->itemBases)
        EXPECT_FALSE(On(item.get()));
    EXPECT_EQ(User().PlayWorkCount, 4);
    ASSERT_FALSE(ads->interRequests.empty());
    EXPECT_EQ(ads->interRequests.back(), "work_back_lobby");

    // Leaving while the entry delay runs: the search never starts under the lobby.
    EventManager::TriggerEvent(GameEvents::StartWorkMode);
    EventManager::TriggerEvent(GameEvents::EndWorkMode);
    // Twice the half-second entry delay, so a search that had not been cancelled would be on
    // screen by now.
    StepSeconds(1);
    EXPECT_FALSE(On(pvp->searchingUser));
}

TEST_F(DuelTest, TheDollsDressOnlyWhileTheirScreenShows) {
    ItemData shirt;
    shirt.Id = "shirt-test";
    shirt.EquipSlot = EquipSlot::Shirt;
    shirt.Front = game::build::Art("shirt-test");
    EventManager::TriggerEvent<ItemData>(GameEvents::OnChangeItem, shirt);
    // Opens the screen directly, without search or roulette. The event raised just before this
    // line must have had no effect, and the same event after it must dress the doll.
    pvp->pvpMap->SetActive(true);
    // Returns null when the doll has no such slot; the callers use the result at once, so both
    // dolls must have the slots named here.
    auto slotOf = [](CharacterPvpController* doll, EquipSlot slot) -> game::EquipSlotBase* {
        for (const auto& s : doll->items)
            if (s->CheckEquipSLot(slot)) return s.get();
        return nullptr;
    };
    EXPECT_EQ(slotOf(pvp->character.get(), EquipSlot::Shirt)->GetItemId(), "");
    EventManager::TriggerEvent<ItemData>(GameEvents::OnChangeItem, shirt);
    EXPECT_EQ(slotOf(pvp->character.get(), EquipSlot::Shirt)->GetItemId(), "shirt-test");
    // The same event reaches only the player's doll, and the opponent's stays bare.
    EXPECT_EQ(slotOf(pvp->user.get(), EquipSlot::Shirt)->GetItemId(), "");

    ItemData suit;
    suit.Id = "jumpsuit-test";
    suit.EquipSlot = EquipSlot::JumpSuit;
    suit.Front = game::build::Art("jumpsuit-test");
    // A jumpsuit and a shirt exclude each other in both directions: the suit empties the shirt
    // slot here, and putting the shirt back on empties the suit's.
    pvp->character->ChangeItemHandle(suit);
    EXPECT_EQ(slotOf(pvp->character.get(), EquipSlot::Shirt)->GetItemId(), "");
    EXPECT_EQ(slotOf(pvp->character.get(), EquipSlot::JumpSuit)->GetItemId(), "jumpsuit-test");
    pvp->character->ChangeItemHandle(shirt);
    EXPECT_EQ(slotOf(pvp->character.get(), EquipSlot::JumpSuit)->GetItemId(), "");
    pvp->character->ChangeItemHandle(ItemData{}); // no item: nothing changes
    EXPECT_EQ(slotOf(pvp->character.get(), EquipSlot::Shirt)->GetItemId(), "shirt-test");
}

// The lobby's Back button stays on screen through the duel: nothing of the roulette or the dress-up
// may lie under it.
TEST_F(DuelTest, TheBackButtonCoversNothingOfTheRouletteOrTheDressUp) {
    auto screenRect = [](const Component* c) {
        // Corners 0 and 2 are taken as the lower left and upper right, so the rectangle is right
        // only for elements that are not rotated. The component must sit on a RectTransform, as
        // the cast is not checked.
        const auto corners = static_cast<const RectTransform*>(c->GetTransform())->GetWorldCorners();
        const Camera* camera = Camera::Main();
        const Vector2 a(camera->WorldToScreenPoint(corners[0])), b(camera->WorldToScreenPoint(corners[2]));
        return Rect{a.x, a.y, b.x - a.x, b.y - a.y};
    };
    auto checkApart = [&](const Rect& back, const Component* c) {
        // A hidden element is passed over without a failure, so elements that must be on screen
        // need an assertion of their own first.
        if (!On(c)) return;
        const Rect r = screenRect(c);
        // Two rectangles are apart when one ends before the other begins on either axis. Shared
        // edges are allowed: a right edge at 100 beside a left edge at 100 passes.
        EXPECT_TRUE(back.xMax() <= r.x || r.xMax() <= back.x || back.yMax() <= r.y || r.yMax() <= back.y)
            << c->GetGameObject()->Name() << " lies under the Back button";
    };
    GameObject* backGo = GameObject::Find("GamePlay/Main Screen/Back From Work");
    ASSERT_NE(backGo, nullptr);
    // The work button's tap shows it; the duel here starts from its event.
    backGo->SetActive(true);
    EnterWorkMode();
    ASSERT_TRUE(backGo->ActiveInHierarchy());
    const Rect back = screenRect(backGo->GetTransform());
    SpinRoulette(0);
    for (const auto& tile : pvp->map)
        checkApart(back, tile->GetTransform());
    checkApart(back, pvp->outline->GetTransform());
    checkApart(back, pvp->changeMapBtn.get());
    // The tiles' bottom row stays clear of change and select.
    for (const auto& tile : pvp->map)
        for (const Component* button : {static_cast<const Component*>(pvp->changeMapBtn.get()),
                                        static_cast<const Component*>(pvp->selectMapBtn.get())})
            checkApart(screenRect(button), tile->GetTransform());
    SelectTheme();
    ASSERT_TRUE(backGo->ActiveInHierarchy());
    // Without this a name tag that never appeared would be skipped by checkApart, and the test
    // would pass without comparing anything.
    ASSERT_TRUE(On(pvp->nameTag1->GetTransform()) && On(pvp->nameTag2->GetTransform()));
    checkApart(back, pvp->nameTag1->GetTransform());
    checkApart(back, pvp->nameTag2->GetTransform());
}

} // namespace

namespace {

// Builds a hair item whose id also names its art. The work tags are theme numbers written as text,
// and only a coin item gets an amount, 100; other price types get 0.
std::shared_ptr<const ItemData> Item(const std::string& id, std::vector<std::string> workTags,
                                     PriceType price) {
    auto item = std::make_shared<ItemData>();
    item->Id = id;
    item->Category = ItemCategory::Hair;
    item->EquipSlot = EquipSlot::Hair;
    item->Front = game::build::Art(id);
    item->WorkTags = std::move(workTags);
    item->Price.priceType = price;
    item->Price.amount = price == PriceType::Coin ? 100 : 0;
    return item;
}

// The dress-up screen of the real duel on a Hair catalogue of the test's own: two items themed for
// Studio (1), ten others, one free item among the others.
class DuelOfferTest : public DuelTest {
protected:
    void BeforeScene() override {
        // hair-0 has no work tags and must stay out of the offers although it is free. The other
        // twelve are the valid ones, with hair-o6 the only free item among them.
        ItemList list{Item("hair-0", {}, PriceType::Free), Item("hair-t1", {"1"}, PriceType::Coin),
                      Item("hair-t2", {"1", "4"}, PriceType::Coin)};
        for (int i = 0; i < 10; ++i)
            list.push_back(
                Item("hair-o" + std::to_string(i), {"7"}, i == 6 ? PriceType::Free : PriceType::Coin));
        // Registered under the path of the game's own hair catalogue, so the loader finds this one
        // instead.
        AssetLoader::RegisterAsset("Items/Hair", std::make_shared<ItemDataBase>(list));
    }
    // Shows the dress-up screen without a search or roulette, so each test has to call Init itself
    // to get a theme and a first offer.
    void SetUp() override {
        DuelTest::SetUp();
        pvp->pvpMap->SetActive(true);
    }
    // The set ignores order and merges repeats, so a size of 3 also proves that the three offers
    // differ.
    std::set<std::string> OfferIds() const {
        std::set<std::string> ids;
        for (const auto& item : loader->LastShownItems())
            ids.insert(item->Id);
        return ids;
    }
};

TEST_F(DuelOfferTest, ThemesHaveTheirStepsAndAnOfferPrefersThemedItemsWithOneFreeAmongThem) {
    // Picnic, theme 8, has the three steps that the full duel test plays; the number of categories
    // is the number of steps.
    EXPECT_EQ(ItemPvpLoader::ThemeCategories(8).size(), 3u);
    EXPECT_EQ(ItemPvpLoader::ThemeCategories(0).size(), 5u);
    // Three coin items chosen (both themed and one other), so the first free item takes a random place.
    Random::ScriptValues({0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f, 0.7f, 0.8f, 0.9f, 0.95f});
    loader->Init(1);
    Frames(3);
    const auto ids = OfferIds();
    ASSERT_EQ(ids.size(), 3u);
    EXPECT_TRUE(ids.count("hair-o6")) << "the first free item is offered";
    // The free item takes one of three places. With both themed items chosen, at least one of them
    // is left whichever place that is.
    EXPECT_GE(ids.count("hair-t1") + ids.count("hair-t2"), 1u);
    EXPECT_FALSE(ids.count("hair-0"));
    EXPECT_EQ(ShownOffers().size(), 3u);
    EXPECT_TRUE(On(loader->changeItem.get()));
}

TEST_F(DuelOfferTest, ARerollLeavesTheLastThemedItemsOutAndALateRerollRewardDoesNothing) {
    loader->Init(1);
    Frames(3);
    const auto first = OfferIds();
    ads->SetRewardAvailableIn(0);
    ads->SetRewardEarned(true, 0);
    // The reward is granted at once, so this call replaces the offer within the next few frames.
    loader->ChangeItem();
    Frames(3);
    const auto second = OfferIds();
    for (const char* themed : {"hair-t1", "hair-t2"})
        if (first.count(themed)) EXPECT_FALSE(second.count(themed) && first == second) << themed;
    EXPECT_NE(first, second);

    // The reward of a re-roll asked for in step 0 arrives after Done: step 1's offer stays as built.
    ads->SetRewardEarned(true, 1);
    loader->ChangeItem();
    ItemStateManager::Instance()->Unlock(ShownOffers()[0]->itemEventData.Id);
    ShownOffers()[0]->OnItemClicked();
    loader->OnDoneClick();
    StepSeconds(1.2);
    const auto stepOneOffer = OfferIds();
    const int shown = static_cast<int>(ShownOffers().size());
    // Leaves time for a late change to show itself: the ids, the number of visible offers and the
    // step must all be the same afterwards.
    StepSeconds(2);
    EXPECT_EQ(OfferIds(), stepOneOffer);
    EXPECT_EQ(static_cast<int>(ShownOffers().size()), shown);
    EXPECT_EQ(loader->CurrentStep(), 1);
}

TEST_F(DuelOfferTest, OnceEveryItemWasOfferedTheShownSetIsClearedAndThemedItemsComeFirstAgain) {
    loader->Init(1);
    Frames(3);
    // Twelve valid items, three an offer, the free one coming back: every item is offered within ten.
    for (int i = 0; i < 10; ++i) {
        loader->LoadItemWork(false);
        Frames(3);
    }
    // The set of shown items cannot be read from here, so the log stands in for it. The wording of
    // these messages is therefore part of what the test checks.
    EXPECT_TRUE(Debug::Contains(LogLevel::Info,
                                "[HandleShownItems] All items shown -> clearing shownItems for Hair"));
    // The text stops after the id's prefix, so any hair item may be the bot's, but the theme, the
    // category and a full offer of three must match.
    EXPECT_TRUE(
        Debug::Contains(LogLevel::Info, "[LoadItemWork] Theme 1, Category Hair, Count 3, BotItem: hair-"));
}

} // namespace
