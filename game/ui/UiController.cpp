/*
 * Turns game events into shown or hidden buttons and panels, and turns taps back into events,
 * analytics and popup scenes. Awake registers the event handlers and binds the buttons; after that
 * the chapter flow drives the screen through EventManager. For a step, OnNextBtn or OnTutBtn shows
 * a button, and its tap sends NextStep and hides it again. Entering story or work mode strips the
 * lobby, and ShowLobby is the way back from both. Between calls, doneArmed tracks the done
 * button's listener, isActiveAddScene keeps popups from stacking, and rewardReveal holds the
 * running reveal.
 */
#include "game/ui/UiController.h"

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "game/GameManager.h"
#include "game/animations/AnimationFade.h"
#include "game/animations/AnimationScale.h"
#include "game/controllers/ParticleController.h"
#include "game/core/const/SceneConst.h"
#include "game/core/events/EventManager.h"
#include "game/core/wrappers/SceneProvider.h"
#include "game/story/RewardStateController.h"
#include "platform/ads/AdsController.h"
#include "platform/analytics/AnalyticsManager.h"
#include "studio/flash/FlashScene.h"
#include "studio/tutorial/TutorialManager.h"

namespace {

using Self = UiController;
using Action = EventManager::Action;
using Click = engine::UiEvent<>::Callback;
using Kelu::Common::SceneManagement::SceneProvider;

constexpr const char* UserClick = "user_click";
constexpr float PanelSeconds = 0.375f;
constexpr float ScoreSeconds = 0.2f;
constexpr float LobbyFadeSeconds = 1.0f;
constexpr float PopupGuardSeconds = 0.05f;

platform::AnalyticsManager& Analytics() {
    return *platform::AnalyticsManager::Instance();
}

// A reference the scene left empty is skipped, so callers can switch whole groups of widgets
// without checking each one.
void SetShown(const engine::Component* c, bool shown) {
    if (c) c->GetGameObject()->SetActive(shown);
}

// On an equal match a plain overload wins over the template below, so a Ref to a GameObject is
// switched directly and not through GetGameObject().
void SetShown(const engine::Ref<engine::GameObject>& go, bool shown) {
    if (go) go->SetActive(shown);
}

template <typename T> void SetShown(const engine::Ref<T>& c, bool shown) {
    SetShown(c.get(), shown);
}

} // namespace

void UiController::Awake() {
    RegisterHandlers();
    BindButtons();
}

// Three events carry a value and use the typed form: bool for OnReward and CheckDoneDressUp, int
// for CalculatorScoreStory. The others are plain actions.
void UiController::RegisterHandlers() {
    EventManager::RegisterEvent(GameEvents::OnMask, Action::Bind<&Self::OnMask>(this));
    EventManager::RegisterEvent(GameEvents::OffMask, Action::Bind<&Self::OffMask>(this));
    EventManager::RegisterEvent(GameEvents::OnTutBtn, Action::Bind<&Self::OnTutBtn>(this));
    EventManager::RegisterEvent(GameEvents::OffTutBtn, Action::Bind<&Self::OffTutBtn>(this));
    EventManager::RegisterEvent(GameEvents::OnNextBtn, Action::Bind<&Self::OnNextBtn>(this));
    EventManager::RegisterEvent<bool>(GameEvents::OnReward, EventManager::Callback<bool>::Bind<&Self::OnReward>(this));
    EventManager::RegisterEvent(GameEvents::OffReward, Action::Bind<&Self::OffReward>(this));
    EventManager::RegisterEvent(GameEvents::OnBuyMoreCoin, Action::Bind<&Self::ShowPopUpBuyMoreCoin>(this));
    EventManager::RegisterEvent(GameEvents::OffBuyMoreCoin, Action::Bind<&Self::OffBuyMoreCoin>(this));
    EventManager::RegisterEvent<bool>(GameEvents::CheckDoneDressUp,
                                      EventManager::Callback<bool>::Bind<&Self::CheckDoneDressUp>(this));
    EventManager::RegisterEvent<int>(GameEvents::CalculatorScoreStory,
                                     EventManager::Callback<int>::Bind<&Self::CalculatorScoreStory>(this));
    EventManager::RegisterEvent(GameEvents::ShowDresUpPanel, Action::Bind<&Self::ShowChangeOutfitInStory>(this));
    EventManager::RegisterEvent(GameEvents::HideDressUpPanel, Action::Bind<&Self::HideChangeOutfitInStory>(this));
    EventManager::RegisterEvent(GameEvents::OnSettingBtn, Action::Bind<&Self::OnSettingBtn>(this));
    EventManager::RegisterEvent(GameEvents::OffSettingBtn, Action::Bind<&Self::OffSettingBtn>(this));
    EventManager::RegisterEvent(GameEvents::ShowDressUpBtn, Action::Bind<&Self::ShowDressUpBtn>(this));
    EventManager::RegisterEvent(GameEvents::OnNextDressUpBtn, Action::Bind<&Self::OnNextDressUpBtn>(this));
    EventManager::RegisterEvent(GameEvents::OffNextDressUpBtn, Action::Bind<&Self::OffNextDressUpBtn>(this));
}

// doneDressUpBtn is not bound here because its listeners change with the state of the dress-up;
// CheckDoneDressUp and the methods around it add and remove them.
void UiController::BindButtons() {
    auto bind = [](const engine::Ref<engine::Button>& button, Click action) {
        if (button) button->OnClick().AddListener(std::move(action));
    };
    bind(storyModeBtn, Click::Bind<&Self::OnStoryMode>(this));
    bind(workModeBtn, Click::Bind<&Self::OnWorkMode>(this));
    // This button and offWork both lead to ShowLobby and differ only in the place they log,
    // "story" or "work".
    bind(showLobbyBtn, Click::Bound(this, [this] {
        Analytics().LogEventBtnClick("back_lobby", "story", UserClick);
        ShowLobby();
    }));
    bind(offWork, Click::Bound(this, [this] {
        Analytics().LogEventBtnClick("back_lobby", "work", UserClick);
        ShowLobby();
    }));
    bind(onChangeOutfit, Click::Bound(this, [this] {
        Analytics().LogEventBtnClick("change_outfit", "lobby", UserClick);
        ShowChangeOutfitInLobby();
    }));
    bind(offChangeOutfit, Click::Bound(this, [this] {
        Analytics().LogEventBtnClick("done_change_outfit", "lobby", UserClick);
        HideChangeOutfitInLobbly();
    }));
    bind(nextStepBtn, Click::Bind<&Self::OnNextStep>(this));
    bind(nextClickTutBtn, Click::Bind<&Self::OnNextClickTut>(this));
    BindBuyMoreCoin();
}

void UiController::Update() {
    if (engine::Input::PrimaryPointerWentDown())
        if (auto particles = ParticleController::Instance())
            particles->PlayParticleByPos(GetTransform(), TapParticleId);
}

// --- Requests of the chapter flow and the scripts

void UiController::OnMask() {
    SetShown(mask, true);
}

void UiController::OffMask() {
    SetShown(mask, false);
}

void UiController::OnTutBtn() {
    SetShown(nextClickTutBtn, true);
}

// AskTap starts the pointer together with this button, so hiding the button has to stop the
// pointer too, or it would go on pointing at a step that is over.
void UiController::OffTutBtn() {
    SetShown(nextClickTutBtn, false);
    Kelu::Tutorial::TutorialManager::Instance().Stop();
}

// The button is switched on before its entrance is played. The animation is optional; without one
// the button simply appears.
void UiController::OnNextBtn() {
    SetShown(nextStepBtn, true);
    if (nextStepBtn)
        if (auto* scale = nextStepBtn->GetGameObject()->GetComponent<game::AnimationScale>()) scale->Show();
}

void UiController::OnNextStep() {
    EventManager::TriggerEvent(GameEvents::NextStep);
    SetShown(nextStepBtn, false);
}

void UiController::OnNextClickTut() {
    EventManager::TriggerEvent(GameEvents::NextStep);
    OffTutBtn();
}

void UiController::OnSettingBtn() {
    SetShown(settingBtn, true);
}

void UiController::OffSettingBtn() {
    SetShown(settingBtn, false);
}

// --- Modes

void UiController::OnStoryMode() {
    // Checked before anything is logged or hidden, so with no chapters the tap leaves the lobby as
    // it was.
    if (!GameManager::HasChapters()) return;
    Analytics().LogEventScreenShow("story", UserClick);
    Analytics().LogEventBtnClick("story", "lobby", UserClick);
    SetShown(settingBtn, false);
    SetShown(showLobbyBtn, true);
    SetShown(StoryBg, true);
    SetShown(dailyReward, false);
    EventManager::TriggerEvent(GameEvents::StartStoryMode);
    SetShown(onChangeOutfit, false);
    SetShown(offChangeOutfit, false);
    SetShown(storyModeBtn, false);
    SetShown(workModeBtn, false);
    SetShown(lobby, false);
}

// Mirrors OnStoryMode without the chapter check, and shows offWork as the way back where the story
// shows showLobbyBtn.
void UiController::OnWorkMode() {
    Analytics().LogEventScreenShow("work", UserClick);
    Analytics().LogEventBtnClick("work", "lobby", UserClick);
    SetShown(dailyReward, false);
    SetShown(lobby, false);
    EventManager::TriggerEvent(GameEvents::StartWorkMode);
    SetShown(onChangeOutfit, false);
    SetShown(offChangeOutfit, false);
    SetShown(storyModeBtn, false);
    SetShown(workModeBtn, false);
    SetShown(settingBtn, false);
    SetShown(offWork, true);
}

// Runs in stages: the pointer stops at once, then comes the interstitial, and its callback starts
// the flash. The widgets are switched in the flash's fade-in callback, so until then the old mode
// stays on screen.
void UiController::ShowLobby() {
    Kelu::Tutorial::TutorialManager::Instance().Stop();
    // The flash belongs to a shared object and can outlast this screen, so its callback holds a
    // Ref and tests it before touching any member.
    engine::Ref<Self> self(this);
    platform::AdsController::Instance()->ShowInterAds(
        "story_back_lobby", platform::AdsController::Callback::Bound(this, [self] {
            Kelu::Common::FlashScene::Instance().PlayFlash(LobbyFadeSeconds, [self] {
                Self* ui = self.get();
                if (!ui) return;
                Analytics().LogEventScreenShow("lobby", UserClick);
                SetShown(ui->StoryBg, false);
                EventManager::TriggerEvent(GameEvents::OffReward);
                SetShown(ui->dailyReward, true);
                SetShown(ui->settingBtn, true);
                SetShown(ui->nextStepBtn, false);
                SetShown(ui->showLobbyBtn, false);
                SetShown(ui->lobby, true);
                // Both events go out whichever mode is being left, so one path serves the story
                // and the work mode.
                EventManager::TriggerEvent(GameEvents::ShowLobby);
                EventManager::TriggerEvent(GameEvents::EndWorkMode);
                SetShown(ui->onChangeOutfit, true);
                SetShown(ui->storyModeBtn, true);
                SetShown(ui->workModeBtn, true);
                SetShown(ui->offWork, false);
                SetShown(ui->scoreSlider, false);
                ui->OffReward();
                // The player may leave in the middle of a dress-up, so the sheet and the done
                // button are put away here as well.
                ui->HideChangeOutfitInStory();
            });
        }));
}

// --- The wardrobe sheet

void UiController::MovePanel(float y, bool opening) {
    if (!dressUpPanel) return;
    // OutSine starts fast and settles as the sheet opens; InSine starts slowly and speeds up as it
    // closes. Either way takes 0.375 s.
    engine::tween::AnchorPosY(dressUpPanel.get(), y, PanelSeconds)
        .SetEase(opening ? engine::Ease::OutSine : engine::Ease::InSine)
        .SetLink(this);
}

// The lobby and the story share one sheet. The lobby leaves it through offChangeOutfit and sends
// true with ShowBackGrCategory; the story uses doneDressUpBtn and sends false.
void UiController::ShowChangeOutfitInLobby() {
    if (dressUpPanel) dressUpPanel->GetGameObject()->SetActive(true);
    EventManager::TriggerEvent<bool>(GameEvents::ShowBackGrCategory, true);
    MovePanel(PanelOpenY, true);
    SetShown(onChangeOutfit, false);
    SetShown(offChangeOutfit, true);
    SetShown(storyModeBtn, false);
    SetShown(workModeBtn, false);
}

void UiController::HideChangeOutfitInLobbly() {
    MovePanel(PanelClosedY, false);
    SetShown(onChangeOutfit, true);
    SetShown(offChangeOutfit, false);
    SetShown(storyModeBtn, true);
    SetShown(workModeBtn, true);
    EventManager::TriggerEvent(GameEvents::SaveCharacterLobby);
    EventManager::TriggerEvent(GameEvents::ResetCategory);
    EventManager::TriggerEvent(GameEvents::ShowDefaultCharPosInLobby);
    // Leaves the shared done button without a listener, so nothing armed here carries over to the
    // next dress-up in the story.
    CheckDoneDressUp(false);
}

void UiController::ShowChangeOutfitInStory() {
    // The sheet is off until it first opens, whichever wardrobe opens it first.
    if (dressUpPanel) dressUpPanel->GetGameObject()->SetActive(true);
    EventManager::TriggerEvent(GameEvents::ResetCategory);
    MovePanel(PanelOpenY, true);
    SetShown(doneDressUpBtn, true);
    EventManager::TriggerEvent<bool>(GameEvents::ShowBackGrCategory, false);
    SetShown(scoreSlider, true);
    if (scoreSlider) scoreSlider->SetValue(0);
    // Each dress-up starts unfinished: listeners left from an earlier one are dropped, and the
    // button does nothing until CheckDoneDressUp arrives with true.
    CheckDoneDressUp(false);
}

void UiController::HideChangeOutfitInStory() {
    MovePanel(PanelClosedY, false);
    SetShown(doneDressUpBtn, false);
}

// --- The done button and the score

void UiController::SetDoneFace(int face) {
    if (!doneDressUpBtn) return;
    if (engine::Image* image = doneDressUpBtn->GetImage()) image->SetSprite(nextStepDressUps[face]);
}

// May be called with the same value many times. doneArmed lets only the first true add the
// listener, so true, true, true still gives one OnDoneDressUp per tap; false removes it, and the
// next true adds it again.
void UiController::CheckDoneDressUp(const bool& isDone) {
    if (!doneDressUpBtn) return;
    if (isDone) {
        SetDoneFace(0);
        if (doneArmed) return;
        doneArmed = true;
        doneDressUpBtn->OnClick().AddListener(Click::Bind<&Self::OnDoneDressUp>(this));
    } else {
        SetDoneFace(1);
        doneArmed = false;
        // Clears every listener on the button, including the one OnNextDressUpBtn adds.
        doneDressUpBtn->OnClick().RemoveAllListeners();
    }
}

// Does not close the sheet itself; that is left to HideChangeOutfitInStory, reached through
// HideDressUpPanel or ShowLobby.
void UiController::OnDoneDressUp() {
    EventManager::TriggerEvent(GameEvents::Story);
    SetShown(scoreSlider, false);
    Analytics().LogEventBtnClick("done_dressup", "lobby", UserClick);
}

// The score is the value to reach, not an amount to add: with the slider at 40, an event of 55
// moves it towards 55 over 0.2 s.
void UiController::CalculatorScoreStory(const int& score) {
    if (!scoreSlider) return;
    engine::tween::SliderValue(scoreSlider.get(), static_cast<float>(score), ScoreSeconds)
        .SetEase(engine::Ease::InOutSine)
        .SetLink(this);
}

// Shows the button with no listener, so a tap has no effect until CheckDoneDressUp or
// OnNextDressUpBtn adds one. doneArmed is reset with the listeners; if it stayed true, the next
// CheckDoneDressUp(true) would return without adding any.
void UiController::ShowDressUpBtn() {
    if (!doneDressUpBtn) return;
    doneDressUpBtn->OnClick().RemoveAllListeners();
    doneArmed = false;
    SetShown(doneDressUpBtn, true);
    SetDoneFace(0);
    if (auto* scale = doneDressUpBtn->GetGameObject()->GetComponent<game::AnimationScale>()) scale->Show();
}

// Adds a listener that works once: the tap clears the button's listeners and hides it. It sends no
// Story event, unlike OnDoneDressUp.
void UiController::OnNextDressUpBtn() {
    if (!doneDressUpBtn) return;
    SetDoneFace(1);
    engine::Ref<engine::Button> done = doneDressUpBtn;
    doneDressUpBtn->OnClick().AddListener(Click::Bound(this, [this, done] {
        if (!done) return;
        done->OnClick().RemoveAllListeners();
        doneArmed = false;
        SetShown(done, false);
    }));
}

void UiController::OffNextDressUpBtn() {
    if (!doneDressUpBtn) return;
    SetDoneFace(0);
    doneDressUpBtn->OnClick().RemoveAllListeners();
    doneArmed = false;
}

// --- The reward screen

void UiController::OnReward(const bool& isFinishChapter) {
    EventManager::TriggerEvent<bool>(GameEvents::RewardFinishChapter, isFinishChapter);
    StopRoutine(rewardReveal);
    rewardReveal = StartRoutine(RewardReveal());
}

engine::Routine UiController::RewardReveal() {
    if (rewardFinishChapterStateController)
        if (auto* fade = rewardFinishChapterStateController->GetGameObject()->GetComponent<game::AnimationFade>())
            fade->Show();
    // Each gap counts from the piece before it, so the pieces come in 0.2, 0.5 and 0.9 s after the
    // start. An empty entry still takes up its gap.
    const float gaps[] = {0.2f, 0.3f, 0.4f};
    for (size_t i = 0; i < rewardEndChapterObjs.size(); ++i) {
        co_await engine::WaitForSeconds{gaps[i]};
        if (rewardEndChapterObjs[i]) rewardEndChapterObjs[i]->Show();
    }
}

// The reveal is stopped first, otherwise a piece still waiting for its gap would pop up on a
// screen already closed. The pieces are then switched off so that the next reveal starts from
// nothing.
void UiController::OffReward() {
    StopRoutine(rewardReveal);
    rewardReveal = {};
    for (const auto& shown : rewardEndChapterObjs) {
        if (!shown) continue;
        shown->Hide();
        shown->GetGameObject()->SetActive(false);
    }
    if (rewardFinishChapterStateController)
        if (auto* fade = rewardFinishChapterStateController->GetGameObject()->GetComponent<game::AnimationFade>())
            fade->Hide();
}

// --- Popups

void UiController::OnAddSceneById(int id) {
    if (isActiveAddScene) return;
    isActiveAddScene = true;
    AddSceneAsync(id).Forget();
}

// Id 0 opens the settings and 2 the daily reward. Another id opens nothing and just holds the
// guard for the closing wait of 0.05 s.
engine::Task<> UiController::AddSceneAsync(int id) {
    co_await engine::BindTo{this};
    if (id == 0) {
        Analytics().LogEventBtnClick("setting", "lobby", UserClick);
        Analytics().LogEventPopUpShow("setting", UserClick);
        co_await SceneProvider::Add(SceneConst::SettingScene);
    } else if (id == 2) {
        Analytics().LogEventBtnClick("daily_reward", "lobby", UserClick);
        Analytics().LogEventPopUpShow("daily_reward", UserClick);
        co_await SceneProvider::Add(SceneConst::DailyRewardScene);
    }
    co_await engine::WaitForSecondsRealtime{PopupGuardSeconds};
    isActiveAddScene = false;
}

// Unlike AddSceneAsync, this does not lower the flag itself: it stays up, and the button stays
// without a listener, until OffBuyMoreCoin is called.
void UiController::ShowPopUpBuyMoreCoin() {
    if (isActiveAddScene) return;
    isActiveAddScene = true;
    if (buyMoreCoinBtn) buyMoreCoinBtn->OnClick().RemoveAllListeners();
    SceneProvider::Add(SceneConst::BuyMoreCoin).Forget();
}

void UiController::OffBuyMoreCoin() {
    isActiveAddScene = false;
    BindBuyMoreCoin();
}

// Removing before adding keeps it at one listener, since this runs from BindButtons and again
// after every OffBuyMoreCoin. The popup is logged here, on the tap, so one requested through the
// OnBuyMoreCoin event is not logged by this class.
void UiController::BindBuyMoreCoin() {
    if (!buyMoreCoinBtn) return;
    buyMoreCoinBtn->OnClick().RemoveAllListeners();
    buyMoreCoinBtn->OnClick().AddListener(Click::Bound(this, [this] {
        Analytics().LogEventPopUpShow("buy_more_coin", UserClick);
        ShowPopUpBuyMoreCoin();
    }));
}
