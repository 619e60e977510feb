/*
 * Steps a chapter through its states by game events. Awake registers one handler for each of four
 * events, Start enters the first state, and the handlers switch the state objects on and off. Each
 * handler unregisters itself as it runs, so a repeated event does not enter the state again.
 * Disabling or destroying the chapter removes whatever handlers are left and hides the chat box.
 */
#include "game/story/ChapterBase.h"

#include "engine/core/GameObject.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "game/controllers/MainCharacterController.h"
#include "game/core/data/UserData.h"
#include "game/core/events/EventManager.h"
#include "game/story/FinishChapterStateController.h"
#include "game/story/NewChapterStateController.h"
#include "game/story/StateControllers.h"
#include "game/story/StoryHelpers.h"
#include "platform/ads/AdsController.h"
#include "platform/analytics/AnalyticsManager.h"

#include <string>

namespace game {

using engine::Vector3;
using Action = EventManager::Action;

namespace {
// Accepts null, so a state left empty in the template is skipped.
void SetActive(engine::Component* state, bool on) {
    if (state) state->GetGameObject()->SetActive(on);
}
} // namespace

void ChapterBase::Awake() {
    // Taken before Start, because SetupDefautState tests it there and the ad placement name is
    // built from it later.
    chapterRef = story::User().CurrentChapter;
    EventManager::RegisterEvent(GameEvents::StartChapter, Action::Bind<&ChapterBase::StartChapterState>(this));
    EventManager::RegisterEvent(GameEvents::DressUp, Action::Bind<&ChapterBase::DressUpState>(this));
    EventManager::RegisterEvent(GameEvents::Story, Action::Bind<&ChapterBase::StoryState>(this));
    EventManager::RegisterEvent(GameEvents::FinishChapter, Action::Bind<&ChapterBase::FinishChapterState>(this));
}

void ChapterBase::Start() {
    SetupDefautState();
    auto& user = story::User();
    user.StoryDuration = 0;
    platform::AnalyticsManager::Instance()->LogEventChapterStart(user.CurrentChapter, user.PlayStoryCount);
}

void ChapterBase::OnDisable() {
    // Only Awake registers the handlers, so a chapter that has been disabled stays deaf to these
    // events even if it is enabled again.
    UnregisterAll();
    HideChat();
}

void ChapterBase::OnDestroy() {
    UnregisterAll();
    HideChat();
}

// Mirrors the registrations in Awake. An event added there needs its line here too, or it would
// keep a handler bound to a chapter that is gone.
void ChapterBase::UnregisterAll() {
    EventManager::UnRegisterEvent(GameEvents::StartChapter, Action::Bind<&ChapterBase::StartChapterState>(this));
    EventManager::UnRegisterEvent(GameEvents::DressUp, Action::Bind<&ChapterBase::DressUpState>(this));
    EventManager::UnRegisterEvent(GameEvents::Story, Action::Bind<&ChapterBase::StoryState>(this));
    EventManager::UnRegisterEvent(GameEvents::FinishChapter, Action::Bind<&ChapterBase::FinishChapterState>(this));
}

void ChapterBase::ShowChat() {
    if (chatBox) chatBox->SetActive(true);
}

void ChapterBase::HideChat() {
    if (chatBox) chatBox->SetActive(false);
}

void ChapterBase::SetupDefautState() {
    // Chapter 3 with IsNewChapter false opens on the title page; chapter 0, or any chapter with
    // IsNewChapter true, goes straight to the start scene.
    if (!story::User().IsNewChapter && chapterRef != 0)
        NewChapterState();
    else
        StartChapterState();
}

void ChapterBase::NewChapterState() {
    SetActive(newChapterStateController.get(), true);
}

void ChapterBase::StartChapterState() {
    // This method is also called directly from SetupDefautState, so the handler has to go here as
    // well, or a later StartChapter event would enter the state a second time.
    EventManager::UnRegisterEvent(GameEvents::StartChapter, Action::Bind<&ChapterBase::StartChapterState>(this));
    if (startChapterStateController) {
        SetActive(startChapterStateController.get(), true);
        return;
    }
    DressUpState();
}

void ChapterBase::DressUpState() {
    ShowChat();
    EventManager::UnRegisterEvent(GameEvents::DressUp, Action::Bind<&ChapterBase::DressUpState>(this));
    // GiftController answers this event by looking for a locked Story item to arm.
    EventManager::TriggerEvent(GameEvents::SetupGiftStory);
    SetActive(startChapterStateController.get(), false);
    if (MainCharacterController* character = characterController.get()) {
        engine::Transform* t = character->GetTransform();
        character->GetGameObject()->SetActive(true);
        // The move and the shrink run together for half a second, while the rotation below is
        // reset at once.
        engine::tween::LocalMove(t, {0, 4.67f, 0}, 0.5f).SetEase(engine::Ease::OutQuad).SetLink(this);
        engine::tween::Scale(t, 0.7f, 0.5f).SetEase(engine::Ease::OutQuad).SetLink(this);
        t->SetLocalEulerAngles({0, 0, 0});
        character->OnMask(false);
    }
    EventManager::TriggerEvent(GameEvents::ResetCharacterDefault);
    EventManager::TriggerEvent(GameEvents::ShowDresUpPanel);
}

void ChapterBase::StoryState() {
    HideChat();
    EventManager::UnRegisterEvent(GameEvents::Story, Action::Bind<&ChapterBase::StoryState>(this));
    // Chapter 3 gives the placement "end_dressup_3". The story scene waits for the ad's callback.
    platform::AdsController::Instance()->ShowInterAds("end_dressup_" + std::to_string(chapterRef),
                                                      platform::AdsController::Callback::Bind<&ChapterBase::OnStoryAdDone>(this));
}

// Bound to the chapter: a chapter left while the ad showed never plays its story.
void ChapterBase::OnStoryAdDone() {
    story::PlayFlash(this, 0.5f, [this] {
        EventManager::TriggerEvent(GameEvents::HideDressUpPanel);
        SetActive(storyStateController.get(), true);
    });
}

void ChapterBase::FinishChapterState() {
    EventManager::UnRegisterEvent(GameEvents::FinishChapter, Action::Bind<&ChapterBase::FinishChapterState>(this));
    SetActive(finishChapterStateController.get(), true);
    // The finish page is switched on first, and the character and story scene go a tenth of a
    // second later, so the page is already up when they disappear.
    engine::Tweens::DelayedCall(0.1f, [this] {
        if (characterController) characterController->GetGameObject()->SetActive(false);
        SetActive(storyStateController.get(), false);
    }).SetLink(this);
}

} // namespace game
