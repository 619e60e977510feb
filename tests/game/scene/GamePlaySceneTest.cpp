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
#include "game/wardrobe/ItemLoader.h"
#include "game/wardrobe/ObjectPoolManager.h"
#include "studio/magnetcoin/MagnetCoinControl.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <utility>

namespace {

using namespace gameplaytest;
using Kelu::Common::SceneManagement::SceneProvider;

// Names the references of a component that are missing or dead, so one assertion lists them all.
class References {
public:
    template <typename R> References& Check(const std::string& name, const R& ref) {
        if (!ref) missing.push_back(name);
        return *this;
    }
    Strings missing;
};

class GamePlaySceneTest : public GamePlayTest {
protected:
    void OpenPopup(const char* scene) {
        SceneProvider::Add(scene).Forget();
        Frames(3);
        ASSERT_TRUE(SceneManager::IsLoaded(scene)) << scene;
    }
};

TEST_F(GamePlaySceneTest, EveryReferenceTheScreensNeedIsSetAndAlive) {
    References refs;
    GameManager& manager = Manager();
    refs.Check("GameManager.chapterController", manager.chapterController).Check("GameManager.pvpMode", manager.pvpMode);

    UiController& ui = Ui();
    refs.Check("mask", ui.mask)
        .Check("settingBtn", ui.settingBtn)
        .Check("buyMoreCoinBtn", ui.buyMoreCoinBtn)
        .Check("nextStepBtn", ui.nextStepBtn)
        .Check("doneDressUpBtn", ui.doneDressUpBtn)
        .Check("nextClickTutBtn", ui.nextClickTutBtn)
        .Check("scoreSlider", ui.scoreSlider)
        .Check("nextStepDressUps[0]", ui.nextStepDressUps[0])
        .Check("nextStepDressUps[1]", ui.nextStepDressUps[1])
        .Check("rewardFinishChapterStateController", ui.rewardFinishChapterStateController)
        .Check("onChangeOutfit", ui.onChangeOutfit)
        .Check("offChangeOutfit", ui.offChangeOutfit)
        .Check("workModeBtn", ui.workModeBtn)
        .Check("storyModeBtn", ui.storyModeBtn)
        .Check("showLobbyBtn", ui.showLobbyBtn)
        .Check("offWork", ui.offWork)
        .Check("dailyReward", ui.dailyReward)
        .Check("dressUpPanel", ui.dressUpPanel)
        .Check("lobby", ui.lobby)
        .Check("StoryBg", ui.StoryBg);
    for (size_t i = 0; i < ui.rewardEndChapterObjs.size(); ++i)
        refs.Check("rewardEndChapterObjs[" + std::to_string(i) + "]", ui.rewardEndChapterObjs[i]);

    RewardStateController& bar = *ui.rewardFinishChapterStateController;
    refs.Check("bar.stopButton", bar.stopButton)
        .Check("bar.x1Coin", bar.x1Coin)
        .Check("bar.arrow", bar.arrow)
        .Check("bar.scoreText", bar.scoreText);
    EXPECT_EQ(bar.slots.size(), bar.multipliers.size());
    for (const auto& slot : bar.slots) refs.Check("bar.slot", slot);

    auto* loader = FindObjectOfType<ItemLoader>(true);
    ASSERT_NE(loader, nullptr);
    refs.Check("loader.itemRectTransform", loader->itemRectTransform)
        .Check("loader.categoryRectTransform", loader->categoryRectTransform)
        .Check("loader.gridLayoutGroup", loader->gridLayoutGroup)
        .Check("loader.btnSps[0]", loader->btnSps[0])
        .Check("loader.btnSps[1]", loader->btnSps[1])
        .Check("loader.outLine", loader->outLine)
        .Check("loader.itemScrollRect", loader->itemScrollRect)
        .Check("loader.categoryScrollRect", loader->categoryScrollRect);
    ASSERT_GT(loader->categoryBtns.size(), 6u);
    EXPECT_EQ(loader->categoryBtns[6]->Category, ItemCategory::BackGr);
    std::set<ItemCategory> categories;
    for (const auto& tab : loader->categoryBtns) {
        refs.Check("tab", tab).Check("tab.Button", tab->Button);
        categories.insert(tab->Category);
    }
    EXPECT_EQ(categories.size(), loader->categoryBtns.size()) << "two tabs share a category";

    auto pools = ObjectPoolManager::Instance();
    refs.Check("pools", pools).Check("pools.itemBaseTemplate", pools->itemBaseTemplate).Check("pools.canvasParent", pools->canvasParent);

    auto wallet = CoinController::Instance();
    refs.Check("wallet", wallet).Check("wallet.coinText", wallet->coinText).Check("wallet.magnetCoinControl", wallet->magnetCoinControl);
    refs.Check("fly.unitTemplate", wallet->magnetCoinControl->unitTemplate)
        .Check("fly.magnetTrans", wallet->magnetCoinControl->magnetTrans)
        .Check("fly.parentCanvas", wallet->magnetCoinControl->parentCanvas);
    refs.Check("particles.particleSO", ParticleController::Instance()->particleSO);

    auto* character = FindObjectOfType<game::MainCharacterController>();
    ASSERT_NE(character, nullptr);
    EXPECT_TRUE(character->isLobby);
    refs.Check("character.hairBehaid", character->hairBehaid).Check("character.BgDefault", character->BgDefault);
    std::set<EquipSlot> slots;
    for (const auto& slot : character->items) {
        refs.Check("character.item", slot).Check("slot.front", slot->front);
        slots.insert(slot->slot);
    }
    EXPECT_EQ(static_cast<int>(slots.size()), EquipSlotCount) << "every slot has one renderer";
    EXPECT_EQ(character->items.front()->slot, EquipSlot::Skin);
    for (const auto* list : {&character->skinDefault, &character->topDefault, &character->bottomDefault,
                             &character->hairDefault, &character->lensDefault, &character->mouthDefault,
                             &character->hairBehaidDefault})
        EXPECT_EQ(list->size(), 3u);

    // The popups the screen opens.
    CloseDailyReward();
    OpenPopup(SceneConst::SettingScene);
    auto* settings = FindObjectOfType<SettingController>();
    ASSERT_NE(settings, nullptr);
    refs.Check("settings.closeBtn", settings->closeBtn)
        .Check("settings.musicBtn", settings->musicBtn)
        .Check("settings.soundBtn", settings->soundBtn)
        .Check("settings.vibrateBtn", settings->vibrateBtn)
        .Check("settings.policyBtn", settings->policyBtn)
        .Check("settings.termBtn", settings->termBtn);
    for (const auto* pair : {&settings->musicImage, &settings->soundImage, &settings->vibrateImage})
        refs.Check("settings.sprite", (*pair)[0]).Check("settings.sprite", (*pair)[1]);
    EXPECT_FALSE(settings->privacyPolicyUrl.empty());

    OpenPopup(SceneConst::DailyRewardScene);
    auto* calendar = FindObjectOfType<DailyRewardController>();
    ASSERT_NE(calendar, nullptr);
    refs.Check("calendar.close", calendar->close);
    EXPECT_FALSE(calendar->itemRewardBases.empty());
    for (const auto& cell : calendar->itemRewardBases) {
        refs.Check("cell", cell)
            .Check("cell.ClaimFreeBtn", cell->ClaimFreeBtn)
            .Check("cell.AdsBtn", cell->AdsBtn)
            .Check("cell.DoneTrans", cell->DoneTrans)
            .Check("cell.coinImage", cell->coinImage)
            .Check("cell.coinText", cell->coinText);
        EXPECT_GT(cell->coinVal, 0);
    }

    OpenPopup(SceneConst::RatingScene);
    auto* rating = FindObjectOfType<RatingController>();
    ASSERT_NE(rating, nullptr);
    refs.Check("rating.starRate", rating->starRate)
        .Check("rating.starUnRate", rating->starUnRate)
        .Check("rating.later", rating->later)
        .Check("rating.submit", rating->submit);
    EXPECT_EQ(rating->imageRate.size(), 5u);
    for (const auto& star : rating->imageRate) refs.Check("rating.star", star);

    EXPECT_EQ(refs.missing, Strings{});
}

// In the lobby, and with the wardrobe open, no two buttons on screen overlap and a finger at the
// centre of each reaches it.
TEST_F(GamePlaySceneTest, TheLobbysButtonsAreApartAndEachCanBeTapped) {
    CloseDailyReward();
    // Every button shown (and `also`, when given) apart from the others, each taking its own taps.
    auto check = [](const char* layout, const Component* also = nullptr) {
        SCOPED_TRACE(layout);
        std::vector<std::pair<std::string, Rect>> shown;
        auto place = [&](const Component* c) {
            const auto corners = static_cast<const RectTransform*>(c->GetTransform())->GetWorldCorners();
            const Camera* camera = Camera::Main();
            const Vector2 a(camera->WorldToScreenPoint(corners[0])),
                b(camera->WorldToScreenPoint(corners[2]));
            shown.emplace_back(c->GetGameObject()->Name(), Rect{a.x, a.y, b.x - a.x, b.y - a.y});
        };
        if (also) place(also);
        for (Button* button : FindObjectsOfType<Button>()) {
            // The wardrobe's own buttons sit inside its sheet.
            if (button->GetComponentInParent<ItemLoader>() || button->GetGameObject()->Name() == "ItemBase(Clone)")
                continue;
            if (button->GetTransform()->IsChildOf(Ui().dressUpPanel.get())) continue;
            const Vector2 centre = CentreOf(button);
            EXPECT_EQ(EventSystem::ObjectAt(centre), button->GetGameObject()) << button->GetGameObject()->Name();
            place(button);
        }
        EXPECT_GE(shown.size(), 4u) << [&] { std::string s; for (auto& e : shown) s += e.first + ", "; return s; }();
        for (size_t i = 0; i < shown.size(); ++i)
            for (size_t j = i + 1; j < shown.size(); ++j) {
                const Rect& p = shown[i].second;
                const Rect& q = shown[j].second;
                const bool apart = p.xMax() <= q.x || q.xMax() <= p.x || p.yMax() <= q.y || q.yMax() <= p.y;
                EXPECT_TRUE(apart) << shown[i].first << " overlaps " << shown[j].first;
            }
    };
    check("lobby");
    // A dress-up left before its gift was given leaves the gift box on into the lobby.
    GameObject& giftBox = *FindObjectOfType<game::GiftController>()->giftIcon;
    giftBox.SetActive(true);
    check("gift box left on", giftBox.GetTransform());
    TapOn(Ui().onChangeOutfit);
    Frames(30);
    check("wardrobe open");
}

// The story dress-up's score bar: its fill runs from the bar's left edge to the score.
TEST_F(GamePlaySceneTest, TheScoreBarFillsFromItsLeftEdgeToTheScore) {
    Slider& slider = *Ui().scoreSlider;
    slider.GetGameObject()->SetActive(true);
    auto span = [](const Component* c) {
        const auto corners = static_cast<const RectTransform*>(c->GetTransform())->GetWorldCorners();
        return std::pair<float, float>{corners[0].x, corners[2].x};
    };
    const auto bar = span(&slider);
    for (float score : {0.0f, 15.0f, 30.0f}) {
        SCOPED_TRACE(score);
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
    testsupport::LoadSceneNow(SceneConst::GamePlayScene);
    Frames(2);
    game::RegisterGamePlayPart("test part", nullptr);
    EXPECT_EQ(ran, 1);
    EXPECT_NE(GameObject::Find("GamePlay/Duel/Added"), nullptr);
}

} // namespace

namespace {

// The start-up warms every catalogue before the game scene comes, so the lobby character's restore
// finishes inside its own creation, before its slots have run theirs.
class WarmCataloguesTest : public GamePlayTest {
    void Before() override {
        auto warm = game::MainCharacterController::GetAllItemDataBasesAsync();
        for (int i = 0; i < 100 && !warm.IsDone(); ++i) Frames(1);
        ASSERT_TRUE(warm.IsCompletedSuccessfully());
    }
};

TEST_F(WarmCataloguesTest, TheLobbyCharacterWearsItsSavedOutfit) {
    auto* character = FindObjectOfType<game::MainCharacterController>();
    ASSERT_NE(character, nullptr);
    std::map<EquipSlot, std::string> worn;
    for (const auto& slot : character->items) worn[slot->slot] = slot->GetItemId();
    for (const auto& saved : State().UserData().LobbyItems)
        if (!saved.Id.empty()) EXPECT_EQ(worn[saved.Slot], saved.Id) << static_cast<int>(saved.Slot);
    EXPECT_EQ(Debug::Count(LogLevel::Error, "Exception"), 0);
}

} // namespace
