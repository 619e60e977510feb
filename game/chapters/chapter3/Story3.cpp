/*
 * Chains two flashes, a tap and two talks. Start places the character and runs Step1, whose flash
 * offers Next; Step2 flashes again into Conversation, which swaps step1 for step2 and ends by
 * asking for a tap on the suitcase; TutPant answers that tap and runs Conversation2, which
 * triggers OnReward. Next and the tap both arrive through the NextStep event, so each handler
 * removes itself before it goes on.
 */
#include "game/chapters/chapter3/Story3.h"

#include "engine/core/GameObject.h"
#include "engine/tween/TransformTweens.h"
#include "game/audio/AudioSoManager.h"
#include "game/chapters/ChapterLines.h"
#include "game/controllers/MainCharacterController.h"
#include "game/core/events/EventManager.h"
#include "game/story/StoryHelpers.h"

namespace game {

using Action = EventManager::Action;

namespace {
constexpr int FlashSound = 2;
}

void Story3::Start() {
    engine::Transform* character = mainCharacterController->GetTransform();
    character->SetLocalPosition({0, -0.85f, 0});
    character->SetLocalScale({0.5f, 0.5f, 0});
    mainCharacterController->OnMask(true);
    StartRoutine(Step1());
}

engine::Routine Story3::Step1() {
    co_await engine::WaitForSeconds{4};
    AudioSoManager::Instance().PlaySoundById(FlashSound, "Others", false);
    story::PlayFlash(this, 0.1f, [this] {
        effect->SetActive(true);
        story::AskNext(Action::Bind<&Story3::Step2>(this));
    });
}

// Removing the handler before the flash keeps a second press during it from starting Conversation
// twice.
void Story3::Step2() {
    EventManager::UnRegisterEvent(GameEvents::NextStep, Action::Bind<&Story3::Step2>(this));
    story::PlayFlash(this, 0.5f, [this] { StartRoutine(Conversation()); });
}

engine::Routine Story3::Conversation() {
    step1->SetActive(false);
    step2->SetActive(true);
    mainCharacterController->GetTransform()->SetLocalPosition({-1.24f, -0.51f, 0});
    vali->GetGameObject()->SetActive(true);
    co_await engine::WaitForSeconds{1};
    co_await chapters::SayLines(chatPos, {{1, true, 4}, {0, false, 5}});
    story::AskTap(Action::Bind<&Story3::TutPant>(this), vali.get());
}

void Story3::TutPant() {
    EventManager::UnRegisterEvent(GameEvents::NextStep, Action::Bind<&Story3::TutPant>(this));
    EventManager::TriggerEvent(GameEvents::OffTutBtn);
    // The jump is not awaited: it lasts 0.3 s and the talk begins while the pants are still in the
    // air.
    engine::tween::LocalJump(pants.get(), {2.28f, -1.6f, 0}, 1, 1, 0.3f).SetLink(this);
    StartRoutine(Conversation2());
}

engine::Routine Story3::Conversation2() {
    co_await chapters::SayLines(chatPos, {{0, false, 6}, {1, true, 7}, {0, false, 8}});
    EventManager::TriggerEvent<bool>(GameEvents::OnReward, true);
}

// Which handler is registered depends on how far the scene got, so both are removed. This can run
// twice, from OnDisable and then OnDestroy.
void Story3::CleanUp() {
    StopAllRoutines();
    story::StopChat();
    EventManager::UnRegisterEvent(GameEvents::NextStep, Action::Bind<&Story3::Step2>(this));
    EventManager::UnRegisterEvent(GameEvents::NextStep, Action::Bind<&Story3::TutPant>(this));
    EventManager::TriggerEvent(GameEvents::OffTutBtn);
}

void Story3::OnDisable() {
    CleanUp();
}

void Story3::OnDestroy() {
    CleanUp();
}

} // namespace game
