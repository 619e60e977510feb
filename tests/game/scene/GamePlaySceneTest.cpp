/*
 * Checks the built gameplay scene from the player's side: the objects its screens point to exist,
 * its buttons can be tapped, and its score bar and lobby character show the right state. Each test
 * starts from the scene the fixture has loaded and reaches objects through the singletons or a
 * search by type. Screen checks turn UI corners into points and compare rectangles, so they depend
 * on running enough frames for a layout to settle first. The part-builder test loads the scene
 * again, while the last fixture does its work before the scene exists.
 */
#include "game/scene/GamePlayScene.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Slider.h"
#include "game/animations/AnimationScale.h"
#include "game/controllers/CoinController.h"
#include "game/controllers/DailyRewardController.h"
#include "game/controllers/MainCharacterController.h"
#include "game/controllers/ParticleController.h"
#include "game/controllers/RatingController.h"
#include "game/controllers/SettingController.h"
#include "game/core/wrappers/SceneProvider.h"
#include "game/story/ChapterController.h"
#include "game/story/GiftController.h"
#include "game/story/RewardStateController.h"
#include "game/support/GamePlayFixture.h"
#include "game/support/References.h"
#include "game/wardrobe/ItemLoader.h"
#include "game/wardrobe/ObjectPoolManager.h"
#include "studio/magnetcoin/MagnetCoinControl.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <utility>

namespace {

using namespace gameplaytest;
using gametest::References;
using Kelu::Common::SceneManagement::SceneProvider;

class GamePlaySceneTest : public GamePlayTest {
protected:
    // A failed ASSERT leaves only this helper, not the test that called it, so callers still check
    // the controller they look up next. The scene is added asynchronously and the task dropped,
    // hence the three frames before asking whether it is loaded.
    void OpenPopup(const char* scene) {
        SceneProvider::Add(scene).Forget();
        Frames(3);
        ASSERT_TRUE(SceneManager::IsLoaded(scene)) << scene;
    }
};

TEST_F(GamePlaySceneTest, EveryReferenceTheScreensNeedIsSetAndAlive) {
    // Missing references gather in one list that the last line compares with an empty one, so a
    // single run can name several instead of stopping at the first.
    References refs;
    GameManager& manager = Manager();
    CHECK_REFS(refs, manager, chapterController, pvpMode);

    UiController& ui = Ui();
    CHECK_REFS(refs, ui, mask, settingBtn, buyMoreCoinBtn, nextStepBtn, doneDressUpBtn, nextClickTutBtn,
               scoreSlider, nextStepDressUps[0], nextStepDressUps[1], rewardFinishChapterStateController,
               onChangeOutfit, offChangeOutfit, workModeBtn, storyModeBtn, showLobbyBtn, offWork, dailyReward,
               dressUpPanel, lobby, StoryBg);
    refs.CheckEach("ui.rewardEndChapterObjs", ui.rewardEndChapterObjs);

    RewardStateController& bar = *ui.rewardFinishChapterStateController;
    CHECK_REFS(refs, bar, stopButton, x1Coin, arrow, scoreText);
    // Slots and multipliers belong together by count: adding one to the bar means adding the
    // other.
    EXPECT_EQ(bar.slots.size(), bar.multipliers.size());
    refs.CheckEach("bar.slots", bar.slots);

    auto* found = FindObjectOfType<ItemLoader>(true);
    ASSERT_NE(found, nullptr);
    ItemLoader& loader = *found;
    CHECK_REFS(refs, loader, itemRectTransform, categoryRectTransform, gridLayoutGroup, btnSps[0], btnSps[1],
               outLine, itemScrollRect, categoryScrollRect);
    // Index 6 is read on the next line, so at least seven tabs are needed, and the order matters:
    // the background tab has to stay at that index.
    ASSERT_GT(loader.categoryBtns.size(), 6u);
    EXPECT_EQ(loader.categoryBtns[6]->Category, ItemCategory::BackGr);
    // A set drops duplicates, so its size equals the number of tabs only when all categories
    // differ: eight tabs with two on the same category would give 7 against 8.
    std::set<ItemCategory> categories;
    for (const auto& tab : loader.categoryBtns) {
        refs.Check("tab", tab).Check("tab.Button", tab->Button);
        categories.insert(tab->Category);
    }
    EXPECT_EQ(categories.size(), loader.categoryBtns.size()) << "two tabs share a category";

    refs.Check("pools", ObjectPoolManager::Instance());
    ObjectPoolManager& pools = *ObjectPoolManager::Instance();
    CHECK_REFS(refs, pools, itemBaseTemplate, canvasParent);

    refs.Check("wallet", CoinController::Instance());
    CoinController& wallet = *CoinController::Instance();
    CHECK_REFS(refs, wallet, coinText, magnetCoinControl);
    MagnetCoinControl& fly = *wallet.magnetCoinControl;
    CHECK_REFS(refs, fly, unitTemplate, magnetTrans, parentCanvas);
    refs.Check("particles.particleSO", ParticleController::Instance()->particleSO);

    auto* rig = FindObjectOfType<game::MainCharacterController>();
    ASSERT_NE(rig, nullptr);
    game::MainCharacterController& character = *rig;
    // Chapters build characters of this same class, so the flag confirms that the search found the
    // lobby's.
    EXPECT_TRUE(character.isLobby);
    CHECK_REFS(refs, character, hairBehaid, BgDefault);
    // Gathers the distinct slots worn by the renderers; a slot without one leaves the count short
    // of EquipSlotCount.
    std::set<EquipSlot> slots;
    for (const auto& slot : character.items) {
        refs.Check("character.item", slot).Check("slot.front", slot->front);
        slots.insert(slot->slot);
    }
    EXPECT_EQ(static_cast<int>(slots.size()), EquipSlotCount) << "every slot has one renderer";
    EXPECT_EQ(character.items.front()->slot, EquipSlot::Skin);
    for (const auto* list :
         {&character.skinDefault, &character.topDefault, &character.bottomDefault, &character.hairDefault,
          &character.lensDefault, &character.mouthDefault, &character.hairBehaidDefault})
        EXPECT_EQ(list->size(), 3u);

    // The popups the screen opens.
    CloseDailyReward();
    // The popups opened from here on are not closed by the test, so each is found by its own
    // controller type.
    OpenPopup(SceneConst::SettingScene);
    auto* settingsFound = FindObjectOfType<SettingController>();
    ASSERT_NE(settingsFound, nullptr);
    SettingController& settings = *settingsFound;
    CHECK_REFS(refs, settings, closeBtn, musicBtn, soundBtn, vibrateBtn, policyBtn, termBtn, musicImage[0],
               musicImage[1], soundImage[0], soundImage[1], vibrateImage[0], vibrateImage[1]);
    EXPECT_FALSE(settings.privacyPolicyUrl.empty());

    OpenPopup(SceneConst::DailyRewardScene);
    auto* calendar = FindObjectOfType<DailyRewardController>();
    ASSERT_NE(calendar, nullptr);
    refs.Check("calendar.close", calendar->close);
    EXPECT_FALSE(calendar->itemRewardBases.empty());
    for (const auto& cell : calendar->itemRewardBases) {
        refs.Check("cell", cell);
        auto& day = *cell;
        CHECK_REFS(refs, day, ClaimFreeBtn, AdsBtn, DoneTrans, coinImage, coinText);
        // A day worth zero coins would be a claim that gives nothing.
        EXPECT_GT(day.coinVal, 0);
    }

    OpenPopup(SceneConst::RatingScene);
    auto* ratingFound = FindObjectOfType<RatingController>();
    ASSERT_NE(ratingFound, nullptr);
    RatingController& rating = *ratingFound;
    CHECK_REFS(refs, rating, starRate, starUnRate, later, submit);
    EXPECT_EQ(rating.imageRate.size(), 5u);
    refs.CheckEach("rating.imageRate", rating.imageRate);

    EXPECT_EQ(refs.missing, Strings{});
}

// In the lobby, and with the wardrobe open, no two buttons on screen overlap and a finger at the
// centre of each reaches it.
TEST_F(GamePlaySceneTest, TheLobbysButtonsAreApartAndEachCanBeTapped) {
    // The lambda below gathers buttons wherever they are, so an open daily reward popup would be
    // measured with the lobby and could cover it.
    CloseDailyReward();
    // Every button shown (and `also`, when given) apart from the others, each taking its own taps.
    auto check = [](const char* layout, const Component* also = nullptr) {
        SCOPED_TRACE(layout);
        std::vector<std::pair<std::string, Rect>> shown;
        auto place = [&](const Component* c) {
            // Corner 0 is the bottom left and corner 2 the top right. Going through the camera
            // puts all buttons in the same screen units, whatever their parents: corners at (100,
            // 50) and (300, 130) become a Rect at 100, 50 of 200 by 80. The cast requires that the
            // component sits on a RectTransform.
            const auto corners = static_cast<const RectTransform*>(c->GetTransform())->GetWorldCorners();
            const Camera* camera = Camera::Main();
            const Vector2 a(camera->WorldToScreenPoint(corners[0])),
                b(camera->WorldToScreenPoint(corners[2]));
            shown.emplace_back(c->GetGameObject()->Name(), Rect{a.x, a.y, b.x - a.x, b.y - a.y});
        };
        // The extra object takes part in the overlap comparison only; it gets no tap check of its
        // own.
        if (also) place(also);
        for (Button* button : FindObjectsOfType<Button>()) {
            // The wardrobe's own buttons sit inside its sheet.
            if (button->GetComponentInParent<ItemLoader>() ||
                button->GetGameObject()->Name() == "ItemBase(Clone)")
                continue;
            // What is left are the buttons outside the wardrobe, which have to stay reachable even
            // in the pass where it is open.
            if (button->GetTransform()->IsChildOf(Ui().dressUpPanel.get())) continue;
            const Vector2 centre = CentreOf(button);
            // The topmost object hit must be the button's own, so anything lying over its centre
            // that catches touches fails here, even if it cannot be seen.
            EXPECT_EQ(EventSystem::ObjectAt(centre), button->GetGameObject())
                << button->GetGameObject()->Name();
            place(button);
        }
        // Without a minimum, a layout with no buttons would pass, as there would be no pairs to
        // compare. The names are joined only when the check fails.
        EXPECT_GE(shown.size(), 4u) << [&] {
            std::string s;
            for (auto& e : shown)
                s += e.first + ", ";
            return s;
        }();
        // Starting j after i visits each pair once and keeps a rectangle from being compared with
        // itself.
        for (size_t i = 0; i < shown.size(); ++i)
            for (size_t j = i + 1; j < shown.size(); ++j) {
                const Rect& p = shown[i].second;
                const Rect& q = shown[j].second;
                // Two rectangles are apart when one ends before the other begins on either axis.
                // Touching edges are allowed: with p ending at x 300, q may start at 300, but at
                // 299 it must be clear of p vertically.
                const bool apart = p.xMax() <= q.x || q.xMax() <= p.x || p.yMax() <= q.y || q.yMax() <= p.y;
                EXPECT_TRUE(apart) << shown[i].first << " overlaps " << shown[j].first;
            }
    };
    check("lobby");
    // A dress-up left before its gift was given leaves the gift box on into the lobby.
    GameObject& giftBox = *FindObjectOfType<game::GiftController>()->giftIcon;
    giftBox.SetActive(true);
    // The box must not also be found as a button, or it would be listed twice and overlap itself.
    check("gift box left on", giftBox.GetTransform());
    TapOn(Ui().onChangeOutfit);
    // Gives the panel time to open, so that its final layout is measured and not one on the move.
    Frames(30);
    check("wardrobe open");
}

// The story dress-up's score bar: its fill runs from the bar's left edge to the score.
TEST_F(GamePlaySceneTest, TheScoreBarFillsFromItsLeftEdgeToTheScore) {
    Slider& slider = *Ui().scoreSlider;
    // The bar belongs to the story dress-up, so the test switches it on instead of playing up to
    // one.
    slider.GetGameObject()->SetActive(true);
    auto span = [](const Component* c) {
        const auto corners = static_cast<const RectTransform*>(c->GetTransform())->GetWorldCorners();
        return std::pair<float, float>{corners[0].x, corners[2].x};
    };
    const auto bar = span(&slider);
    for (float score : {0.0f, 15.0f, 30.0f}) {
        SCOPED_TRACE(score);
        // No frame runs between setting the value and measuring, so the fill has to follow at
        // once. The expected right edge is a share of the bar's width: on a bar from x 2 to 6 with
        // a maximum of 30, a score of 15 ends at 2 + 4 * 15 / 30 = 4. At 0 both edges meet on the
        // left.
        slider.SetValue(score);
        const auto fill = span(slider.FillRect());
        EXPECT_NEAR(fill.first, bar.first, 1e-3f);
        EXPECT_NEAR(fill.second, bar.first + (bar.second - bar.first) * score / slider.MaxValue(), 1e-3f);
    }
}

TEST_F(GamePlaySceneTest, PartBuildersRunAfterTheSceneAndFindItsRoots) {
    int ran = 0;
    game::RegisterGamePlayPart("test part", [&](game::GamePlayParts& parts) {
        ++ran;
        ASSERT_NE(parts.ui, nullptr);
        ASSERT_NE(parts.chapters, nullptr);
        ASSERT_NE(parts.duel, nullptr);
        GameObject::Create("Added", parts.duel->GetTransform());
    });
    // The fixture's scene was built before the builder was registered, so this second load is the
    // one that runs it, and the count must be exactly one.
    testsupport::LoadSceneNow(SceneConst::GamePlayScene);
    Frames(2);
    // The builder refers to the local `ran`, so it must not be called after the test returns; its
    // name is therefore given a null builder.
    game::RegisterGamePlayPart("test part", nullptr);
    EXPECT_EQ(ran, 1);
    // Finding the child by its full path shows that `parts.duel` is the scene's own Duel object
    // under GamePlay.
    EXPECT_NE(GameObject::Find("GamePlay/Duel/Added"), nullptr);
}

} // namespace

namespace {

// The start-up warms every catalogue before the game scene comes, so the lobby character's restore
// finishes inside its own creation, before its slots have run theirs.
class WarmCataloguesTest : public GamePlayTest {
    void Before() override {
        auto warm = game::MainCharacterController::GetAllItemDataBasesAsync();
        // The wait is capped at 100 frames, so a load that never ends fails the assertion below
        // instead of hanging the run.
        for (int i = 0; i < 100 && !warm.IsDone(); ++i)
            Frames(1);
        ASSERT_TRUE(warm.IsCompletedSuccessfully());
    }
};

TEST_F(WarmCataloguesTest, TheLobbyCharacterWearsItsSavedOutfit) {
    auto* character = FindObjectOfType<game::MainCharacterController>();
    ASSERT_NE(character, nullptr);
    std::map<EquipSlot, std::string> worn;
    for (const auto& slot : character->items)
        worn[slot->slot] = slot->GetItemId();
    // Slots saved without an item are skipped. A saved slot the character lacks reads as an empty
    // string from the map and so fails the comparison.
    for (const auto& saved : State().UserData().LobbyItems)
        if (!saved.Id.empty()) EXPECT_EQ(worn[saved.Slot], saved.Id) << static_cast<int>(saved.Slot);
    // An exception during the restore may show up only in the log, so that is checked too.
    EXPECT_EQ(Debug::Count(LogLevel::Error, "Exception"), 0);
}

} // namespace
