/*
 * Leads from a ringing phone to a talk and on to the dress-up. Step1 slides the phone in, starts
 * the ring and asks for a tap; Step2 answers it, stops the ring and flashes over to the second
 * set, where Conversation speaks five lines and offers Next. The mask goes on in Step2 and comes
 * off again in NextDressUpState.
 */
#include "game/chapters/chapter4/StartChapter4.h"

#include "engine/core/GameObject.h"
#include "engine/tween/TransformTweens.h"
#include "game/audio/AudioSoManager.h"
#include "game/chapters/ChapterLines.h"
#include "game/chapters/ChapterSteps.h"
#include "game/controllers/MainCharacterController.h"
#include "game/core/events/EventManager.h"
#include "game/story/StoryHelpers.h"

namespace game {

using Action = EventManager::Action;

namespace {
// Step1 starts the ring and Step2 stops it by this id and the same group name, so the two calls
// must agree.
constexpr int RingSound = 5;
}

void StartChapter4::Start() {
    mainCharacterController->GetGameObject()->SetActive(true);
    mainCharacterController->LoadLastOutfit();
    Step1();
}

// The catcher shows only once the phone has stopped, so it cannot be answered while it slides.
void StartChapter4::Step1() {
    // The link to this script ends the slide when the script goes, so the callback does not run on
    // a destroyed object.
    engine::tween::LocalMoveX(phone.get(), -2, 1).SetEase(engine::Ease::OutSine).SetLink(this).OnComplete([this] {
        AudioSoManager::Instance().PlaySoundById(RingSound, "Others", false);
        story::AskTap(Action::Bind<&StartChapter4::Step2>(this), call.get());
    });
}

void StartChapter4::Step2() {
    // Removed first, so that a second tap during the flash cannot start another flash and a second
    // conversation.
    EventManager::UnRegisterEvent(GameEvents::NextStep, Action::Bind<&StartChapter4::Step2>(this));
    AudioSoManager::Instance().StopSoundsById(RingSound, "Others");
    // The set change, the character's new place and the start of the talk all sit in the flash's
    // callback, so they happen together and not at the moment of the tap.
    story::PlayFlash(this, 0.5f, [this] {
        step1->GetGameObject()->SetActive(false);
        step2->GetGameObject()->SetActive(true);
        mainCharacterController->OnMask(true);
        engine::Transform* character = mainCharacterController->GetTransform();
        character->SetLocalPosition({-3.11f, -2.2f, 0});
        character->SetLocalScale({0.8f, 0.8f, 0});
        StartRoutine(Conversation());
    });
}

// The chapter's lines begin at 1.
engine::Routine StartChapter4::Conversation() {
    co_await engine::WaitForNextFrame{};
    co_await chapters::SayLines(chatPos,
                                {{0, false, 1}, {1, true, 2}, {0, false, 3}, {1, true, 4}, {0, false, 5}});
    story::AskNext(Action::Bind<&StartChapter4::NextDressUpState>(this));
}

void StartChapter4::NextDressUpState() {
    chapters::FlashIntoDressUp<&StartChapter4::NextDressUpState>(
        this, [this] { mainCharacterController->OnMask(false); });
}

// A ring still sounding is left to end on its own; the catcher and the pointer go.
void StartChapter4::OnDestroy() {
    StopAllRoutines();
    story::StopChat();
    // Either handler may be waiting, depending on how far the scene got, so both are removed.
    EventManager::UnRegisterEvent(GameEvents::NextStep, Action::Bind<&StartChapter4::Step2>(this));
    EventManager::UnRegisterEvent(GameEvents::NextStep, Action::Bind<&StartChapter4::NextDressUpState>(this));
    EventManager::TriggerEvent(GameEvents::OffTutBtn);
}

} // namespace game
