/*
 * Plays the lobby's interface in the game scene: it taps buttons or raises events, steps time,
 * then checks what shows, which events were raised and which analytics lines went out. The raised
 * names gather in one list on the fixture, so their counts grow through a test, while a call of
 * Sent() hands over only what came since the last one. The waits are fitted to the timing of
 * fades, slides and pop-ins, so a change to those durations can break a test whose logic still
 * holds.
 */
#include "game/ui/UiController.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "game/animations/AnimationScale.h"
#include "game/core/events/EventManager.h"
#include "game/core/wrappers/SceneProvider.h"
#include "game/items/ItemBase.h"
#include "game/story/RewardStateController.h"
#include "game/wardrobe/ItemLoader.h"
#include "game/support/GamePlayFixture.h"
#include "game/support/RaisedEvents.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using namespace gameplaytest;

class UiControllerTest : public GamePlayTest {
protected:
    void SetUp() override {
        GamePlayTest::SetUp();
        // Matters when a test calls SetUp again by hand: the fixture object is the same, so names
        // from its former pass would still be counted.
        raised.clear();
        CloseDailyReward();
        // Logging starts after the daily reward is closed, so events raised by that closing stay
        // out of the counts.
        gametest::LogRaised(raised, {GameEvents::StartStoryMode, GameEvents::StartWorkMode,
                                     GameEvents::EndWorkMode, GameEvents::ShowLobby, GameEvents::Story,
                                     GameEvents::NextStep, GameEvents::OffReward});
        // Taking the lines and dropping them empties the start-up's analytics, so later counts
        // begin with the test's own taps.
        Sent();
    }
    static void Seconds(float s) { Engine::StepSeconds(s, 1.0f / 60.0f); }
    int Raised(const std::string& name) const {
        return static_cast<int>(std::count(raised.begin(), raised.end(), name));
    }
    // Counts entries that contain the part, not how often it occurs within one. A part may
    // therefore stop short of the closing brace and leave the later fields open.
    static int Count(const Strings& sent, const std::string& part) {
        return static_cast<int>(
            std::count_if(sent.begin(), sent.end(), [&](const std::string& s) { return s.find(part) != s.npos; }));
    }
    // The lobby's own layout, as the scene starts and as every lobby return leaves it.
    static void ExpectLobbyLayout() {
        UiController& ui = Ui();
        using Parts = std::initializer_list<const Component*>;
        for (const Component* c : Parts{ui.storyModeBtn.get(), ui.workModeBtn.get(), ui.onChangeOutfit.get(),
                                        ui.settingBtn.get(), ui.dailyReward.get()})
            EXPECT_TRUE(Shown(c)) << c->GetGameObject()->Name();
        for (const Component* c : Parts{ui.showLobbyBtn.get(), ui.offWork.get(), ui.offChangeOutfit.get(),
                                        ui.nextStepBtn.get(), ui.scoreSlider.get(), ui.doneDressUpBtn.get()})
            EXPECT_FALSE(Shown(c)) << c->GetGameObject()->Name();
        EXPECT_TRUE(Shown(ui.lobby.get()));
        EXPECT_FALSE(Shown(ui.StoryBg.get()));
    }
    Strings raised;
};

TEST_F(UiControllerTest, ASecondTapOnSettingsWhileItsSceneIsAddedOpensNothing) {
    // Five load steps keep the scene pending while the second tap arrives; the ten frames that
    // follow are enough for the load to finish.
    SceneManager::SetLoadSteps(SceneConst::SettingScene, 5);
    TapOn(Ui().settingBtn);
    TapOn(Ui().settingBtn);
    Frames(10);
    EXPECT_TRUE(SceneManager::IsLoaded(SceneConst::SettingScene));
    int settings = 0;
    // IsLoaded would also be true with two copies, so the scenes are counted by name, each match
    // adding 1.
    for (Scene* scene : SceneManager::AllLoadedScenes(false)) settings += scene->Name() == SceneConst::SettingScene;
    EXPECT_EQ(settings, 1);
    EXPECT_EQ(Count(Sent(), "popup_show {\"name\":\"setting\""), 1);
}

TEST_F(UiControllerTest, TheDailyRewardButtonOpensItsPopup) {
    TapOn(Ui().dailyReward);
    Frames(5);
    EXPECT_TRUE(SceneManager::IsLoaded(SceneConst::DailyRewardScene));
    // Kept in a variable because a second call of Sent() would no longer hold the lines that both
    // counts need.
    const Strings sent = Sent();
    EXPECT_EQ(Count(sent, "btn_click {\"name\":\"daily_reward\",\"screen\":\"lobby\""), 1);
    EXPECT_EQ(Count(sent, "popup_show {\"name\":\"daily_reward\",\"source\":\"user_click\"}"), 1);
}

TEST_F(UiControllerTest, AnArmedDoneButtonTappedOnceRaisesStoryOnce) {
    EventManager::TriggerEvent(GameEvents::ShowDresUpPanel);
    Seconds(0.5f);
    // Arming three times must not stack up three answers to one tap: the Story count below has to
    // be 1, not 3.
    for (int i = 0; i < 3; ++i) EventManager::TriggerEvent<bool>(GameEvents::CheckDoneDressUp, true);
    EXPECT_EQ(Ui().doneDressUpBtn->GetImage()->Sprite(), Ui().nextStepDressUps[0]);
    TapOn(Ui().doneDressUpBtn);
    EXPECT_EQ(Raised("Story"), 1);
    EXPECT_EQ(Count(Sent(), "\"done_dressup\""), 1);
    EXPECT_FALSE(Shown(Ui().scoreSlider));

    // Disarming swaps the armed sprite, index 0, for index 1, and a tap in that state must leave
    // the Story count where it was.
    EventManager::TriggerEvent<bool>(GameEvents::CheckDoneDressUp, false);
    EXPECT_EQ(Ui().doneDressUpBtn->GetImage()->Sprite(), Ui().nextStepDressUps[1]);
    TapOn(Ui().doneDressUpBtn);
    EXPECT_EQ(Raised("Story"), 1);
}

TEST_F(UiControllerTest, TheScoreBarFollowsTheOutfitsScore) {
    EventManager::TriggerEvent(GameEvents::ShowDresUpPanel);
    EXPECT_TRUE(Shown(Ui().scoreSlider));
    EXPECT_EQ(Ui().scoreSlider->Value(), 0);
    EventManager::TriggerEvent<int>(GameEvents::CalculatorScoreStory, 12);
    Seconds(0.25f);
    EXPECT_FLOAT_EQ(Ui().scoreSlider->Value(), 12);
}

TEST_F(UiControllerTest, ARewardHiddenBeforeItsRevealEndsLeavesEveryPopInHidden) {
    EventManager::TriggerEvent<bool>(GameEvents::OnReward, true);
    // At 0.3 s the first object has popped in (0.2 s) while the other two (0.5 s and 0.9 s) are
    // still due. The two seconds after OffReward run past both times, so a pop-in left pending
    // would show itself.
    Seconds(0.3f);
    EXPECT_TRUE(Shown(Ui().rewardEndChapterObjs[0]));
    EventManager::TriggerEvent(GameEvents::OffReward);
    Seconds(2);
    for (const auto& pop : Ui().rewardEndChapterObjs) EXPECT_FALSE(Shown(pop));
}

TEST_F(UiControllerTest, TheRewardRevealPopsInTheThreeObjectsInTurn) {
    EventManager::TriggerEvent<bool>(GameEvents::OnReward, true);
    const float times[] = {0.2f, 0.5f, 0.9f};
    float at = 0;
    for (size_t i = 0; i < 3; ++i) {
        // Looks 0.05 s before and after each time, with the step taken relative to the last look.
        // For the second object that is 0.5 - 0.25 - 0.05 = 0.2, which lands on 0.45 s, and 0.1
        // more reaches 0.55 s.
        Seconds(times[i] - at - 0.05f);
        EXPECT_FALSE(Shown(Ui().rewardEndChapterObjs[i])) << i;
        Seconds(0.1f);
        EXPECT_TRUE(Shown(Ui().rewardEndChapterObjs[i])) << i;
        at = times[i] + 0.05f;
    }
    EXPECT_TRUE(Ui().rewardFinishChapterStateController->GetGameObject()->ActiveInHierarchy());
}

TEST_F(UiControllerTest, EveryLobbyReturnRestoresTheLobbyAndEndsWorkMode) {
    for (bool story : {true, false}) {
        SCOPED_TRACE(story ? "story" : "work");
        // Gives each mode a fresh scene within one test. The first TearDown closes the SetUp that
        // the framework ran, and the framework's own TearDown closes the last one, so the calls
        // stay paired.
        TearDown();
        SetUp();
        TapOn(story ? Ui().storyModeBtn : Ui().workModeBtn);
        EXPECT_EQ(Raised(story ? "StartStoryMode" : "StartWorkMode"), 1);
        EXPECT_FALSE(Shown(Ui().lobby.get()));
        // The fade in and out again: its cover takes every tap meanwhile.
        Seconds(2.1f);
        Button* back = story ? Ui().showLobbyBtn.get() : Ui().offWork.get();
        ASSERT_TRUE(Shown(back));
        TapOn(back);
        Seconds(2.2f);
        // The same placement from both modes (the duel may ask for its own after it).
        ASSERT_FALSE(ads->interRequests.empty());
        EXPECT_EQ(ads->interRequests.front(), "story_back_lobby");
        EXPECT_EQ(Raised("ShowLobby"), 1);
        // Expected on the story route too, so handlers of EndWorkMode must also cope with a return
        // from story.
        EXPECT_EQ(Raised("EndWorkMode"), 1);
        EXPECT_GE(Count(Sent(), "btn_click {\"name\":\"back_lobby\",\"screen\":\"" + std::string(story ? "story" : "work")), 1);
        ExpectLobbyLayout();
    }
}

TEST_F(UiControllerTest, TheCoinButtonOpensBuyMoreCoinAgainAfterItClosed) {
    // The second round shows that closing the popup lifts the block on opening one; the count of 1
    // holds in both rounds because Sent() starts afresh.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        TapOn(Ui().buyMoreCoinBtn);
        Frames(5);
        ASSERT_TRUE(SceneManager::IsLoaded(SceneConst::BuyMoreCoin));
        EXPECT_EQ(Count(Sent(), "popup_show {\"name\":\"buy_more_coin\",\"source\":\"user_click\"}"), 1);
        // While it is open, the other popups stay shut.
        Ui().OnAddSceneById(0);
        Frames(5);
        EXPECT_FALSE(SceneManager::IsLoaded(SceneConst::SettingScene));
        TapPath("BuyMoreCoin/BuyMoreCoin/Panel/Close");
        Frames(10);
        ASSERT_FALSE(SceneManager::IsLoaded(SceneConst::BuyMoreCoin));
    }
}

TEST_F(UiControllerTest, ATouchThatStartsADragStillSparklesWhereItBegan) {
    auto particles = [] {
        int n = 0;
        // The scene may have systems of its own playing, so the test compares this total before
        // and after the touch.
        for (auto* system : FindObjectsOfType<ParticleSystem>()) n += system->IsPlaying() ? 1 : 0;
        return n;
    };
    const int before = particles();
    // Press, move and release each get a frame, so the press is handled before the touch turns
    // into a drag.
    Input::SimulateTouchDown(0, {300, 1000});
    Frames(1);
    Input::SimulateTouchMove(0, {600, 1200});
    Frames(1);
    Input::SimulateTouchUp(0);
    Frames(1);
    EXPECT_EQ(particles(), before + 1);
}

TEST_F(UiControllerTest, TheLobbyWardrobeSlidesInAndOutAndKeepsTheOutfit) {
    TapOn(Ui().onChangeOutfit);
    Seconds(0.5f);
    // The open panel rests at y 0 and the closed one at PanelClosedY; half a second covers the
    // slide either way.
    EXPECT_FLOAT_EQ(Ui().dressUpPanel->AnchoredPosition().y, 0);
    EXPECT_TRUE(Shown(Ui().offChangeOutfit));
    EXPECT_FALSE(Shown(Ui().storyModeBtn));
    EXPECT_FALSE(Shown(Ui().onChangeOutfit));

    // The first hair item: a free style.
    auto* loader = FindObjectOfType<ItemLoader>();
    ASSERT_FALSE(loader->activeItems.empty());
    ItemBase* first = loader->activeItems.front().get();
    // Copied before the taps, so the check at the end does not depend on what the strip's item
    // holds by then.
    const std::string id = first->itemEventData.Id;
    TapOn(first);
    TapOn(Ui().offChangeOutfit);
    Seconds(0.5f);
    EXPECT_FLOAT_EQ(Ui().dressUpPanel->AnchoredPosition().y, UiController::PanelClosedY);
    ExpectLobbyLayout();
    bool stored = false;
    // A match anywhere in the saved list will do, so the order and the other worn pieces do not
    // matter.
    for (const auto& worn : State().UserData().LobbyItems) stored = stored || worn.Id == id;
    EXPECT_TRUE(stored) << id;
}

// The scene gives each tab only its category; a click on any tab redraws the strip.
TEST_F(UiControllerTest, EveryWardrobeTabRedrawsTheStripWhenClicked) {
    TapOn(Ui().onChangeOutfit);
    Seconds(0.5f);
    auto* loader = FindObjectOfType<ItemLoader>();
    // Tab 0 comes last so that its click is a real change from tab 3, whatever tab was selected on
    // opening.
    for (size_t i : {size_t{1}, size_t{3}, size_t{0}}) {
        SCOPED_TRACE(i);
        TapOn(loader->categoryBtns[i]->Button);
        Frames(3);
        // The selection is kept as the category's value, not as the tab's position in the list.
        EXPECT_EQ(loader->currentSelected, static_cast<int32_t>(loader->categoryBtns[i]->Category));
        // Checks the unclicked tabs as well: one carries sprite 1 and the rest sprite 0, so a tab
        // left highlighted from the former click fails.
        for (size_t j = 0; j < loader->categoryBtns.size(); ++j)
            EXPECT_EQ(loader->categoryBtns[j]->Button->GetImage()->Sprite(), loader->btnSps[i == j ? 1 : 0]) << j;
    }
}

TEST_F(UiControllerTest, TheNextButtonAndTheTutorialTapCatcherAnswerWithNextStep) {
    EventManager::TriggerEvent(GameEvents::OnNextBtn);
    Seconds(0.5f);
    ASSERT_TRUE(Shown(Ui().nextStepBtn));
    TapOn(Ui().nextStepBtn);
    EXPECT_EQ(Raised("NextStep"), 1);
    EXPECT_FALSE(Shown(Ui().nextStepBtn));

    EventManager::TriggerEvent(GameEvents::OnTutBtn);
    ASSERT_TRUE(Shown(Ui().nextClickTutBtn));
    // Taps a bare screen point rather than the button, since the catcher has to answer away from
    // any visible control.
    Tap({100, 100});
    EXPECT_EQ(Raised("NextStep"), 2);
    EXPECT_FALSE(Shown(Ui().nextClickTutBtn));
}

} // namespace
